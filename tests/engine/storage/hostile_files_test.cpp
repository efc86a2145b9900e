// Things that are not plain files where the game reads or appends, and writes that run out of
// room: each is refused or cut back at once. Every test runs under an alarm, so a read or an open
// that blocks again kills the test instead of hanging the suite.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/storage/file_io.h"
#include "engine/storage/log_file.h"
#include "engine/storage/output_file.h"
#include "engine/storage/preference_store.h"
#include "tests/engine/storage/data_folder_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class HostileFilesTest : public StorageFolderTest {
 protected:
  void SetUp() override {
    alarm(20);  // a blocking open on a pipe would wait for ever
    StorageFolderTest::SetUp();
  }
  void TearDown() override {
    StorageFolderTest::TearDown();
    alarm(0);
  }
  std::string Fifo(const std::string& name) {
    const std::string path = folder_ + "/" + name;
    EXPECT_EQ(mkfifo(path.c_str(), 0644), 0);
    return path;
  }
};

TEST_F(HostileFilesTest, WholeReadsRefuseAPipeAFolderAndADevice) {
  fs::create_directory(folder_ + "/folder");
  for (const std::string& path : {Fifo("pipe"), folder_ + "/folder", std::string("/dev/zero")}) {
    const engine::FileContents read = engine::ReadWholeFile(path, 1 << 20);
    EXPECT_EQ(read.status, engine::ReadFileStatus::Failed) << path;
    EXPECT_EQ(read.error, "not a regular file") << path;
  }
}

TEST_F(HostileFilesTest, LogLinesGoOnlyIntoARegularFileOfTheirOwn) {
  const std::string outside = folder_ + "/outside.txt";
  std::ofstream(outside) << "not ours\n";
  struct Case {
    const char* name;
    std::string path;
    const char* error;
  };
  fs::create_directory(folder_ + "/dir.log");
  fs::create_symlink(outside, folder_ + "/link.log");
  fs::create_symlink(folder_ + "/nowhere", folder_ + "/dangling.log");
  const Case cases[] = {
      {"pipe", Fifo("pipe.log"), ""},  // no reader: refused at the open
      {"folder", folder_ + "/dir.log", ""},
      {"link", folder_ + "/link.log", "it is a link"},
      {"dangling link", folder_ + "/dangling.log", "it is a link"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::AppendLogLine(c.path, "line", error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
  EXPECT_EQ(Text(outside), "not ours\n");
  EXPECT_FALSE(fs::exists(folder_ + "/nowhere"));

  const std::string log = folder_ + "/plain.log";
  std::string error;
  ASSERT_TRUE(engine::AppendLogLine(log, "one", error)) << error;
  ASSERT_TRUE(engine::AppendLogLine(log, "two", error)) << error;
  EXPECT_EQ(Text(log), "one\ntwo\n");
}

TEST_F(HostileFilesTest, ALogRotatesAtItsSizeAndKeepsOneOlderCopy) {
  const std::string log = folder_ + "/reports.log";
  const std::string line(99, 'x');  // 100 bytes with its newline
  std::string error;
  for (int i = 0; i < 35; ++i)
    ASSERT_TRUE(engine::AppendLogLine(log, line, error, /*rotateBytes=*/1000)) << i << error;
  // 35 lines: ten, then ten more into a new file twice over, and five now.
  EXPECT_EQ(fs::file_size(log), 500u);
  EXPECT_EQ(fs::file_size(log + ".1"), 1000u);
  EXPECT_FALSE(fs::exists(log + ".2"));
  for (const std::string& file : {log, log + ".1"}) {
    const std::string text = Text(file);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << file;
  }

  // An older copy that is a folder cannot be replaced: the log starts over instead of growing.
  fs::remove(log + ".1");
  fs::create_directory(log + ".1");
  fs::create_directory(log + ".1/keep");
  for (int i = 0; i < 25; ++i)
    ASSERT_TRUE(engine::AppendLogLine(log, line, error, 1000)) << i << error;
  EXPECT_LE(fs::file_size(log), 1000u);
  EXPECT_TRUE(fs::is_directory(log + ".1/keep"));
}

// A file size limit stands in for a full disk: the write stops part way, as it would there.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousSignal_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previousSignal_);
  }

 private:
  rlimit previous_{};
  sighandler_t previousSignal_;
};

TEST_F(HostileFilesTest, ALineThatDoesNotFitIsTakenBackWhole) {
  const std::string log = folder_ + "/services.log";
  std::string error;
  ASSERT_TRUE(engine::AppendLogLine(log, "first line", error));
  {
    FileSizeLimit full(20);  // room for 9 more bytes only
    EXPECT_FALSE(engine::AppendLogLine(log, "a line much longer than the room left", error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(Text(log), "first line\n") << "no cut-off line is left behind";
  ASSERT_TRUE(engine::AppendLogLine(log, "next", error));
  EXPECT_EQ(Text(log), "first line\nnext\n");
}

TEST_F(HostileFilesTest, AnOutputFileThatCannotBeWrittenSaysSo) {
  struct Case {
    const char* name;
    std::string path;
  };
  fs::create_directory(folder_ + "/a-folder.json");
  const Case cases[] = {
      {"full device", "/dev/full"},
      {"missing folder", folder_ + "/missing/report.json"},
      {"a folder in its place", folder_ + "/a-folder.json"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::WriteOutputFile(c.path, "{\"world\":0}\n", error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  {
    FileSizeLimit full(4);
    std::string error;
    EXPECT_FALSE(engine::WriteOutputFile(folder_ + "/cut.json", "{\"world\":0}\n", error));
  }
  std::string error;
  ASSERT_TRUE(engine::WriteOutputFile(folder_ + "/ok.json", "{}\n", error)) << error;
  EXPECT_EQ(Text(folder_ + "/ok.json"), "{}\n");
}

TEST_F(HostileFilesTest, ABrokenPreferenceStoreIsSetAsideBeforeItIsReplaced) {
  using engine::PreferenceStore;
  const std::string path = PreferenceStore::FilePath();
  const std::string cut = "{\n  \"alreadyShowed 0\": 1,\n  \"alreadyShowed 1\": 1,\n  \"alrea";
  std::ofstream(path) << cut;
  PreferenceStore::Reload();
  engine::LogCapture log;
  EXPECT_FALSE(PreferenceStore::HasKey("alreadyShowed 0"));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains(path + ".bad"));
  PreferenceStore::SetInt("alreadyShowed 2", 1);
  ASSERT_TRUE(PreferenceStore::Save());
  EXPECT_EQ(Text(path + ".bad"), cut) << "the markers that were there can still be recovered";

  // Out-of-range and wrongly typed values set the file aside as well; the next copy goes on.
  for (const char* text : {R"({"a": 2147483648})", R"({"a": true})"}) {
    std::ofstream(path) << text;
    PreferenceStore::Reload();
    EXPECT_FALSE(PreferenceStore::HasKey("a")) << text;
  }
  EXPECT_EQ(Text(path + ".bad.1"), R"({"a": 2147483648})");
  EXPECT_EQ(Text(path + ".bad.2"), R"({"a": true})");
}

TEST_F(HostileFilesTest, APipeAtThePreferenceStoreStartsEmptyAndIsNotWaitedOn) {
  using engine::PreferenceStore;
  Fifo("prefs.json");
  PreferenceStore::Reload();
  engine::LogCapture log;
  EXPECT_FALSE(PreferenceStore::HasKey("a"));
  EXPECT_TRUE(log.Contains("not a regular file"));
}

}  // namespace
