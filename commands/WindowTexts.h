#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The windows' own texts, in UTF-8, the same in every window toolkit and every
// locale. Each window converts them to its toolkit's strings.

// The application's title: the main window's caption, the label of its taskbar
// button and the caption of the error box. The two dashes are full-width
// hyphen-minus signs (U+FF0D).
inline constexpr std::string_view kApplicationTitle = "数览－－茴砚生设计";

// The instructions window's caption and its usage text, a line an entry. The
// colons are full-width, as are the comma in the fifth line and the comma and
// full stop that end the seventh and eighth.
inline constexpr std::string_view kInstructionsTitle = "用法说明";
inline constexpr std::array<std::string_view, 11> kUsageLines = {
    "目的：省却手工敲计算器来统计",
    "用法：把将要统计的数据按下列规定存为一个",
    "文件：",
    "合法：12.34 12.789等",
    "非法：12.34e-3，12,789等",
    "",
    "如出错，将有个询问对话框，如果选择确定，",
    "那么将用系统默认的关联程序查看这个文件。",
    "",
    "茴砚生",
    "2002-11-21",
};
// What a click on the e-mail address hands to the shell, before the address.
inline constexpr std::string_view kMailScheme = "mailto:";

// The progress window of a long run, its button, and what screen readers call
// its bar.
inline constexpr std::string_view kProgressTitle = "正在统计";
inline constexpr std::string_view kCancelCaption = "取消";
inline constexpr std::string_view kProgressBarName = "已读";

// The question after an unreadable datum, under its caption, by the datum's
// 1-based position among the data:
//   12 -> "第12个数据有问题!\n是否查看这个文件?"
inline constexpr std::string_view kBadDatumCaption = "数据格式错误";
std::string BadDatumQuestion(std::int64_t position);

// The error box of a file whose reading the system failed part way: the file
// as the file box names it, and the system's reason.
//   "/mnt/a.txt", "Input/output error" -> "无法读完文件 /mnt/a.txt\nInput/output error"
std::string ReadFailureText(std::string_view path, std::string_view reason);

// The boxes of a shell request that could not be made, as a desktop's shell
// words them. `program` is what was looked for or started, `reason` the
// system's words for why it did not start.
//   CalculatorFailedText("/usr/bin/xcalc", "No such file or directory")
//     -> "无法启动计算器 /usr/bin/xcalc。\nNo such file or directory"
//   CalculatorsMissingText("gnome-calculator、kcalc")
//     -> "找不到计算器。已在 PATH 中查找：gnome-calculator、kcalc。"
//   OpenerMissingText("a.txt", "xdg-open") -> "无法打开“a.txt”：找不到 xdg-open。"
//   OpenerFailedText("a.txt", "/usr/bin/xdg-open", "Permission denied")
//     -> "无法打开“a.txt”：/usr/bin/xdg-open 无法启动。\nPermission denied"
//   NotAnAddressText("www") -> "无法打开“www”：这不是网址。"
//   ShellRefusedText("a.txt", "No application is associated ...")
//     -> "无法打开“a.txt”。\nNo application is associated ..."
//     (a shell that opens documents and addresses itself, and says why not)
std::string CalculatorFailedText(std::string_view program, std::string_view reason);
std::string CalculatorsMissingText(std::string_view lookedFor);
std::string OpenerMissingText(std::string_view shown, std::string_view opener);
std::string OpenerFailedText(std::string_view shown, std::string_view opener,
                             std::string_view reason);
std::string NotAnAddressText(std::string_view shown);
std::string ShellRefusedText(std::string_view shown, std::string_view reason);
