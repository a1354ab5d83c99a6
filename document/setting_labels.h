#pragma once
// The label each setting is shown with on its page, in the current language: what a message names
// a setting by ("%1 cannot be written to the radio").

#include <functional>
#include <string>
#include <string_view>

namespace qx {

class LanguageStore;
class StringTable;

// The label beside (or on) a setting's control, from its description, in the language of strings:
// the language's string where the label has one (a string the table lacks reads as its built-in
// text), else the label that is the same in every language. An unknown key throws
// std::invalid_argument: keys are programming constants.
std::string controlLabel(const StringTable& strings, std::string_view key);

// What a message names a setting by: its control label, after its group's title for a band range
// ("频段1 接收范围") and with its number for a call list entry ("自动拨号号码 3").
std::string settingLabel(const StringTable& strings, std::string_view key);

// settingLabel over the store's current strings, read at each call.
std::function<std::string(std::string_view key)> settingLabels(const LanguageStore& store);

}  // namespace qx
