/*
 * Builds the messages for the windows' boxes by setting the caller's names and reasons between
 * fixed UTF-8 pieces.
 */
#include "WindowTexts.h"

#include "ResultTexts.h"

namespace {

// The views are read only during the call and the result owns its bytes, so literals and callers'
// strings mix freely.
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

}  // namespace

std::string BadDatumQuestion(std::int64_t position) {
    return BadDatumMessage(position) + "\n是否查看这个文件?";
}

std::string ReadFailureText(std::string_view path, std::string_view reason) {
    return Joined({"无法读完文件 ", path, "\n", reason});
}

std::string CalculatorFailedText(std::string_view program, std::string_view reason) {
    return Joined({"无法启动计算器 ", program, "。\n", reason});
}

std::string CalculatorsMissingText(std::string_view lookedFor) {
    // The list goes in as it stands, so the caller has already put the separators between the
    // names.
    return Joined({"找不到计算器。已在 PATH 中查找：", lookedFor, "。"});
}

std::string OpenerMissingText(std::string_view shown, std::string_view opener) {
    return Joined({"无法打开“", shown, "”：找不到 ", opener, "。"});
}

std::string OpenerFailedText(std::string_view shown, std::string_view opener,
                             std::string_view reason) {
    // All three parameters have the same type, so a call that swaps them still compiles; the
    // document comes first, then the opener, then the reason.
    return Joined({"无法打开“", shown, "”：", opener, " 无法启动。\n", reason});
}

std::string NotAnAddressText(std::string_view shown) {
    return Joined({"无法打开“", shown, "”：这不是网址。"});
}

std::string ShellRefusedText(std::string_view shown, std::string_view reason) {
    return Joined({"无法打开“", shown, "”。\n", reason});
}
