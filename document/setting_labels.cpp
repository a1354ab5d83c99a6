/*
 * Builds the names that settings are shown and reported by. Each name comes from the label source
 * in the setting's description: a language string number or fixed text, plus an optional group
 * string and entry number.
 */
#include "document/setting_labels.h"

#include <stdexcept>

#include "files/language.h"
#include "model/radio_settings.h"

namespace qx {

namespace {

std::string textOf(const StringTable& strings, int number)
{
    const std::string& text = strings.text(number);
    return text.empty() ? StringTable::builtIn().text(number) : text;
}

const LabelSource& labelOf(std::string_view key)
{
    const SettingSpec* desc = findSetting(key);
    if (!desc)
        throw std::invalid_argument("no such setting: " + std::string(key));
    return desc->label;
}

}  // namespace

std::string controlLabel(const StringTable& strings, std::string_view key)
{
    const LabelSource& label = labelOf(key);
    // A string number of 0 means the label has no language string, so its fixed text is used.
    return label.string != 0 ? textOf(strings, label.string) : std::string(label.fixed);
}

std::string settingLabel(const StringTable& strings, std::string_view key)
{
    const LabelSource& label = labelOf(key);
    // A group of 0 adds no title and an entry below 0 adds no number; an entry of 3 appends " 3".
    std::string text = label.group != 0 ? textOf(strings, label.group) + " " : std::string();
    text += controlLabel(strings, key);
    if (label.entry >= 0)
        text += " " + std::to_string(label.entry);
    return text;
}

std::function<std::string(std::string_view key)> settingLabels(const LanguageStore& store)
{
    // The lambda holds store by reference, so the store must outlive the returned function.
    return [&store](std::string_view key) { return settingLabel(store.strings(), key); };
}

}  // namespace qx
