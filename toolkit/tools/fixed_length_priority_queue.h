#pragma once
// A priority queue holding at most a fixed number of elements. Once full, a newcomer gets in
// only when its priority is strictly lower than the root's, and then replaces the root; with
// length 1 the queue keeps the lowest priority offered, the first of equal ones.
#include <functional>
#include <queue>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Tools {

// A bad argument, with the argument's name kept apart from the message.
class ArgumentOutOfRangeError : public std::out_of_range {
 public:
  ArgumentOutOfRangeError(std::string paramName, const std::string& message)
      : std::out_of_range(message), paramName_(std::move(paramName)) {}
  const std::string& paramName() const { return paramName_; }

 private:
  std::string paramName_;
};

template <class TElement, class TPriority>
class FixedLengthPriorityQueue {
 public:
  // Orders priorities like a C-style comparison: negative, zero or positive.
  using Comparer = std::function<int(const TPriority&, const TPriority&)>;

  explicit FixedLengthPriorityQueue(int fixedLength, Comparer priorityComparer = nullptr)
      : _fixedLength(CheckedLength(fixedLength)),
        _priorityComparer(priorityComparer ? std::move(priorityComparer) : DefaultComparer()),
        _priorityQueue(RootIsLowest{&_priorityComparer}) {}
  // The store points at the comparer, so the queue stays where it was made.
  FixedLengthPriorityQueue(const FixedLengthPriorityQueue&) = delete;
  FixedLengthPriorityQueue& operator=(const FixedLengthPriorityQueue&) = delete;

  // True when the element was added.
  bool TryEnqueue(TElement element, TPriority priority) {
    if (Count() < _fixedLength) {
      _priorityQueue.emplace(std::move(element), std::move(priority));
      return true;
    }
    if (_priorityComparer(priority, _priorityQueue.top().second) >= 0) return false;
    _priorityQueue.pop();
    _priorityQueue.emplace(std::move(element), std::move(priority));
    return true;
  }

  // Removes and returns the root element. Throws std::out_of_range when empty.
  TElement Dequeue() {
    ThrowIfEmpty();
    TElement element = _priorityQueue.top().first;
    _priorityQueue.pop();
    return element;
  }

  // The root element, left in place. Throws std::out_of_range when empty.
  const TElement& Peek() const {
    ThrowIfEmpty();
    return _priorityQueue.top().first;
  }

  int Count() const { return static_cast<int>(_priorityQueue.size()); }

 private:
  using Pair = std::pair<TElement, TPriority>;
  // std::priority_queue keeps its greatest element on top; "greater" here means lower priority.
  struct RootIsLowest {
    const Comparer* comparer;
    bool operator()(const Pair& a, const Pair& b) const {
      return (*comparer)(a.second, b.second) > 0;
    }
  };

  static int CheckedLength(int fixedLength) {
    if (fixedLength <= 0)
      throw ArgumentOutOfRangeError("fixedLength", "Fixed length must be positive.");
    return fixedLength;
  }
  static Comparer DefaultComparer() {
    return [](const TPriority& a, const TPriority& b) { return a < b ? -1 : (b < a ? 1 : 0); };
  }
  void ThrowIfEmpty() const {
    if (_priorityQueue.empty()) throw std::out_of_range("Queue empty.");
  }

  const int _fixedLength;
  const Comparer _priorityComparer;
  std::priority_queue<Pair, std::vector<Pair>, RootIsLowest> _priorityQueue;
};

}  // namespace Tools
