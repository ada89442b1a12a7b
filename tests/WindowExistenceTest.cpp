// The window's existence test meets the same odd paths and special files as
// the engine and the command-line program, and must agree with them: what the
// command line reads (exit 0 or 1), the window sees as an existing file; what
// the command line refuses as missing or a folder (exit 2), the window does
// too. A path reaches the window as text (typed, dropped or chosen), so each
// path goes in as the QString that the file-name decoding makes of its bytes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "FileSystem.h"
#include "OddPathNames.h"
#include "RunStatistics.h"
#include "support/TempDir.h"

namespace {

QString AsTyped(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// The other paths that a lenient existence test might try when `path` names
// nothing: blanks trimmed or collapsed, quotes dropped, its first word.
std::vector<QString> Misreadings(const QString& path) {
    QString unquoted = path;
    unquoted.remove(QLatin1Char('"')).remove(QLatin1Char('\''));
    const QString firstWord = path.section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
    std::vector<QString> misreadings;
    for (const QString& other : {path.trimmed(), path.simplified(), unquoted, firstWord}) {
        if (other != path) misreadings.push_back(other);
    }
    return misreadings;
}

class WindowExistence : public ::testing::TestWithParam<OddPathName> {};

TEST_P(WindowExistence, SeesTheFileAndHandsTheEngineItsBytes) {
    TempDir dir;
    const std::string path = dir.Write(GetParam().fileName, "1 2\n4");
    const QString typed = AsTyped(path);
    if (LocalPath(typed) != path) {
        // Text holds only what the file-name encoding (UTF-8) can decode; these
        // bytes cannot reach the window at all, so there is nothing to test.
        GTEST_SKIP() << "the name is not valid in the file-name encoding";
    }
    EXPECT_TRUE(FileExists(typed));
    const TRunOutcome outcome = RunStatistics(LocalPath(typed));
    ASSERT_EQ(outcome.Kind, roDone);
    EXPECT_EQ(outcome.Statistics.Total, 7.0);

    // Where only the files that a lenient reading of the path would find
    // exist, the odd name names nothing.
    TempDir misread;
    const QString odd = AsTyped((misread.Path() / GetParam().fileName).string());
    const QString folder = AsTyped(misread.Path().string()) + QLatin1Char('/');
    for (const QString& other : Misreadings(odd)) {
        const QString name = other.mid(folder.size());
        if (other.startsWith(folder) && !name.isEmpty() && !name.contains(QLatin1Char('/')))
            misread.Write(LocalPath(name), "1");
    }
    EXPECT_FALSE(FileExists(odd));
}

INSTANTIATE_TEST_SUITE_P(HostileFiles, WindowExistence, ::testing::ValuesIn(OddPathNames()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowExistence, SpecialFilesAsTheCommandLineSeesThem) {
    TempDir dir;
    const std::filesystem::path root = dir.Path();
    std::filesystem::create_directory(root / "folder");
    std::filesystem::create_directory_symlink(root / "folder", root / "to-folder");
    std::filesystem::create_symlink(root / "missing", root / "dangling");
    std::filesystem::create_symlink(dir.Write("data.txt", "1"), root / "to-file");
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);

    // Read by the command line (exit 0 or 1): they exist.
    for (const std::string& path : std::vector<std::string>{
             "/dev/null", "/dev/zero", (root / "fifo").string(), (root / "to-file").string()}) {
        EXPECT_TRUE(FileExists(AsTyped(path))) << path;
    }
    // Refused by the command line (exit 2): they do not.
    for (const std::string& path :
         std::vector<std::string>{(root / "folder").string(), (root / "to-folder").string(),
                                  (root / "dangling").string(), std::string()}) {
        EXPECT_FALSE(FileExists(AsTyped(path))) << path;
    }
}

}  // namespace
