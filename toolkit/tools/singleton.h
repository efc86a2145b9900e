#pragma once
// One plain object of type T, made on first use and kept for the rest of the run.
#include <memory>

namespace Tools {

template <class T>
class Singleton {
 public:
  static T* Get() {
    if (!_instance) _instance.reset(new T());
    return _instance.get();
  }
  virtual ~Singleton() = default;

 protected:
  Singleton() = default;

 private:
  static inline std::unique_ptr<T> _instance;
};

}  // namespace Tools
