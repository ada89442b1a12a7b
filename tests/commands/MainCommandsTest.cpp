/*
 * Drives Execute and Browse against a fake window that logs its calls as strings, then compares
 * the whole log with an expected list, so a missing, extra or swapped step fails. Each table row
 * sets the window's answers first, because Execute reads them while it runs. The last test stands
 * apart: it compares the wording of the message builders and constants with literal text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "MainCommands.h"
#include "WindowTexts.h"

namespace {

// A window that records each step the commands take, in order, and answers
// from its settings: whether the file box names a file before and after the
// dialog, what the run gives, and the answer to the question.
class TRecordingWindow final : public TCommandWindow {
  public:
    bool ExistsBeforeDialog = true;
    bool ExistsAfterDialog = true;
    TRunOutcome Outcome;
    bool AnswerOk = false;
    std::vector<std::string> Steps;

    // Leaves no step in the log, so the rows don't fix how often it is asked. The answer changes
    // once ChooseDataFile has run, even in a row that stands for a cancelled dialog.
    bool DataFileExists() const override {
        return chosen_ ? ExistsAfterDialog : ExistsBeforeDialog;
    }
    void ChooseDataFile() override {
        chosen_ = true;
        Steps.push_back("dialog");
    }
    void EmptyResultBoxes() override { Steps.push_back("empty"); }
    TRunOutcome RunOnDataFile() override {
        Steps.push_back("run");
        return Outcome;
    }
    void ShowResults(const TResultTexts& t) override {
        // The bars keep empty boxes visible: "0||||0" is a total of 0, three empty texts and a
        // count of 0.
        Steps.push_back("results " + t.Total + "|" + t.Mean + "|" + t.Maximum + "|" + t.Minimum +
                        "|" + t.Count);
    }
    std::string DataFileText() const override { return "/data/一月.txt"; }
    std::string SystemErrorText(int error) const override {
        // Puts the number into the text, so "reason 5" in the log proves that the outcome's
        // ReadError reached this call.
        return "reason " + std::to_string(error);
    }
    void ShowErrorBox(const std::string& text) override { Steps.push_back("error " + text); }
    bool AskOkCancel(const std::string& caption, const std::string& question) override {
        Steps.push_back("ask " + caption + " " + question);
        return AnswerOk;
    }
    void OpenDataFile() override { Steps.push_back("open"); }

  private:
    bool chosen_ = false;
};

TRunOutcome Done(TStatistics statistics) {
    TRunOutcome outcome;
    outcome.Kind = roDone;
    outcome.Statistics = statistics;
    return outcome;
}

// Sets both details whatever the kind, with different values, so the log shows which one was used:
// 12 turns up in the question, 5 in the error box, and neither after a cancelled run.
TRunOutcome Outcome(TRunKind kind) {
    TRunOutcome outcome;
    outcome.Kind = kind;
    outcome.BadPosition = 12;
    outcome.ReadError = 5;
    return outcome;
}

using TSteps = std::vector<std::string>;

// ExistsAfter matters only in rows whose steps include "dialog", and AnswerOk only in rows that
// ask the question.
struct TExecuteCase {
    const char* Name;
    bool ExistsBefore;
    bool ExistsAfter;
    TRunOutcome Outcome;
    bool AnswerOk;
    TSteps Expected;
};

// A case is named by its name in test listings, not dumped byte by byte.
void PrintTo(const TExecuteCase& c, std::ostream* out) {
    *out << c.Name;
}

class ExecuteCommand : public testing::TestWithParam<TExecuteCase> {};

TEST_P(ExecuteCommand, TakesItsStepsInOrder) {
    const TExecuteCase& c = GetParam();
    TRecordingWindow window;
    window.ExistsBeforeDialog = c.ExistsBefore;
    window.ExistsAfterDialog = c.ExistsAfter;
    window.Outcome = c.Outcome;
    window.AnswerOk = c.AnswerOk;
    // The comma is the decimal separator, which is why a total of 4.5 is expected as "4,5".
    Execute(window, ',');
    EXPECT_EQ(window.Steps, c.Expected);
}

// 3, -1 and 2.5: the total and mean show the separator; the count has none.
const TStatistics kThree{4.5, 1.5, 3, -1, 3};
// Matches what AskOkCancel logs: "ask ", the caption, a space, then the question. The 12 is the
// BadPosition set by Outcome().
const std::string kQuestion = "ask 数据格式错误 第12个数据有问题!\n是否查看这个文件?";

// The lambda at the end names each test after its row, so a Name must be unique and hold only
// characters GoogleTest accepts, which excludes spaces.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ExecuteCommand,
    testing::Values(
        TExecuteCase{
            "Done", true, true, Done(kThree), false, {"empty", "run", "results 4,5|1,5|3|-1|3"}},
        // No data: the mean, maximum and minimum boxes stay empty.
        TExecuteCase{
            "NoData", true, true, Done({0, 0, 0, 0, 0}), false, {"empty", "run", "results 0||||0"}},
        TExecuteCase{"MissingFileThenChosen",
                     false,
                     true,
                     Done(kThree),
                     false,
                     {"dialog", "empty", "run", "results 4,5|1,5|3|-1|3"}},
        // The dialog cancelled, or a name chosen that names no file: no run,
        // no message.
        TExecuteCase{
            "MissingFileStillMissing", false, false, Done(kThree), false, {"dialog", "empty"}},
        TExecuteCase{"BadDatumOk",
                     true,
                     true,
                     Outcome(roBadDatum),
                     true,
                     {"empty", "run", kQuestion, "open"}},
        TExecuteCase{
            "BadDatumCancel", true, true, Outcome(roBadDatum), false, {"empty", "run", kQuestion}},
        TExecuteCase{"ReadFailed",
                     true,
                     true,
                     Outcome(roReadFailed),
                     false,
                     {"empty", "run", "error 无法读完文件 /data/一月.txt\nreason 5"}},
        TExecuteCase{"Cancelled", true, true, Outcome(roCancelled), false, {"empty", "run"}}),
    [](const testing::TestParamInfo<TExecuteCase>& info) { return info.param.Name; });

// The window's defaults say that the file exists, yet no "run" may follow: browsing alone never
// starts a calculation.
TEST(BrowseCommand, EmptiesTheResultsAfterTheDialogWhateverWasChosen) {
    TRecordingWindow window;
    Browse(window);
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(window.Steps, (TSteps{"dialog", "empty"}));
}

TEST(WindowTexts, ReadAsTheWindowsShowThem) {
    EXPECT_EQ(kApplicationTitle, "数览\uFF0D\uFF0D茴砚生设计");
    EXPECT_EQ(BadDatumQuestion(1), "第1个数据有问题!\n是否查看这个文件?");
    EXPECT_EQ(CalculatorFailedText("/usr/bin/xcalc", "No such file or directory"),
              "无法启动计算器 /usr/bin/xcalc。\nNo such file or directory");
    EXPECT_EQ(OpenerFailedText("a.txt", "/usr/bin/xdg-open", "Permission denied"),
              "无法打开“a.txt”：/usr/bin/xdg-open 无法启动。\nPermission denied");
    EXPECT_EQ(ShellRefusedText("a.txt", "Access is denied."),
              "无法打开“a.txt”。\nAccess is denied.");
    // Index 4 is the fifth usage line, so a line inserted before it breaks this check.
    EXPECT_EQ(kUsageLines[4], "非法：12.34e-3\uFF0C12,789等");
}

}  // namespace
