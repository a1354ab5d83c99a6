/*
 * Keeps every radio setting and tells observers when one changes. buildSpecs makes the spec table
 * once, giving each key its kind, label, options, limits and default. RadioSettings holds one Slot
 * per spec in the same order, with the value, text, option texts, band list, selected band and
 * enabled state. assign and assignText store values and apply the rules between settings, such as
 * VFO mode locking the memory display, and they notify each SettingsObserver. documentValues and
 * restoreDocumentValues save and restore the slots by position, which is also the position indexOf
 * reports.
 */
#include "model/radio_settings.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace qx {

namespace keys {
std::string_view call(int i)
{
    static constexpr std::array<std::string_view, 10> kCalls = {Call0, Call1, Call2, Call3, Call4,
                                                                Call5, Call6, Call7, Call8, Call9};
    // at() throws std::out_of_range for an index outside 0 to 9.
    return kCalls.at(static_cast<std::size_t>(i));
}
}  // namespace keys

namespace {

// Band settings are not in kNewDocumentOrder, so resetToDefaults leaves their list and selection
// as they are.
SettingSpec band(std::string_view key, LabelSource label)
{
    SettingSpec s;
    s.key = key;
    s.label = label;
    s.kind = SettingKind::Band;
    s.resetByNewDocument = false;
    return s;
}

// defaultIndex is also the value assign falls back to for an out-of-range index. The language
// entries let applyLanguage replace single items.
SettingSpec option(std::string_view key, LabelSource label, std::vector<std::string_view> texts, int defaultIndex,
                   std::vector<OptionTextSource> language = {})
{
    SettingSpec s;
    s.key = key;
    s.label = label;
    s.kind = SettingKind::Option;
    s.options = std::move(texts);
    s.defaultValue = defaultIndex;
    s.languageStrings = std::move(language);
    return s;
}

SettingSpec flag(std::string_view key, LabelSource label, int defaultValue)
{
    SettingSpec s;
    s.key = key;
    s.label = label;
    s.kind = SettingKind::Flag;
    s.defaultValue = defaultValue;
    return s;
}

// assign clamps every value to min and max; step and digits are only stored here.
SettingSpec number(std::string_view key, LabelSource label, int min, int max, int step, int digits, int defaultValue)
{
    SettingSpec s;
    s.key = key;
    s.label = label;
    s.kind = SettingKind::Number;
    s.min = min;
    s.max = max;
    s.step = step;
    s.digits = digits;
    s.defaultValue = defaultValue;
    return s;
}

// A text of at most maxLength characters of `chars`; minLength is the fewest a value may have.
SettingSpec text(std::string_view key, LabelSource label, int minLength, int maxLength, CharSet chars,
                 std::string_view defaultText)
{
    SettingSpec s;
    s.key = key;
    s.label = label;
    s.kind = SettingKind::Text;
    s.minLength = minLength;
    s.maxLength = maxLength;
    s.chars = chars;
    s.defaultText = defaultText;
    return s;
}

SettingSpec notInFile(SettingSpec s, bool resetByNewDocument)
{
    s.inFile = false;
    s.resetByNewDocument = resetByNewDocument;
    return s;
}

// The labels' language strings: a band range goes by its row and its group, a call list entry by the
// list's column header and its number.
constexpr int kReceiveRangeString = 90, kTransmitRangeString = 91, kBand1String = 88, kBand2String = 89;
constexpr int kCallListHeaderString = 123;
// The password has no label of its own; the box that unlocks it names it.
constexpr std::string_view kChangePasswordLabel = "修改密码";

// The order of push_back calls fixes the order of the slots and the positions in documentValues.
// Moving an entry changes which slot a saved vector entry is restored into.
std::vector<SettingSpec> buildSpecs()
{
    using namespace keys;
    std::vector<SettingSpec> specs;
    specs.push_back(band(BandRx, {kReceiveRangeString, kBand1String}));
    specs.push_back(band(BandTx, {kTransmitRangeString, kBand1String}));
    specs.push_back(band(BandRx1, {kReceiveRangeString, kBand2String}));
    specs.push_back(band(BandTx1, {kTransmitRangeString, kBand2String}));
    // Item 0 is replaced by language string 34 when applyLanguage finds that string.
    specs.push_back(option(APO, {81},
                           {"禁用", " 1H", " 2H", " 3H", " 4H", " 5H", " 6H", " 7H", " 8H", " 9H", "10H", "11H", "12H",
                            "13H", "14H", "15H"},
                           0, {{0, 34, ""}}));
    specs.push_back(option(ScanKind, {43}, {"CO", "TO"}, 1));
    specs.push_back(option(Step, {83}, {"5kHz", "6.25kHZ", "10kHz", "12.5kHz", "25kHz"}, 4));
    specs.push_back(option(VfoMr, "VFO/ MR", {"MR", "VFO"}, 1));
    specs.push_back(option(MrFreqMrCh, "MR freq./ MR CH", {"MR CH", "MR freq."}, 1));
    specs.push_back(option(Squelch, {38}, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, 2));
    // Items 1 to 7 become their digit followed by the text of string 48; item 3 turns into "3"
    // plus that text.
    specs.push_back(option(TOT, {40}, {"OFF", "1分钟", "2分钟", "3分钟", "4分钟", "5分钟", "6分钟", "7分钟"}, 3,
                           {{0, 34, ""},
                            {1, 48, "1"},
                            {2, 48, "2"},
                            {3, 48, "3"},
                            {4, 48, "4"},
                            {5, 48, "5"},
                            {6, 48, "6"},
                            {7, 48, "7"}}));
    specs.push_back(
        option(Monitor, {103}, {"CTC/DCS", "DTMF", "CTC/DCS与DTMF", "CTC/DCS或DTMF"}, 2, {{2, 104, ""}, {3, 105, ""}}));
    specs.push_back(flag(ExpFreq, {84}, 0));
    specs.push_back(option(Band, {85}, {"频段2", "频段1"}, 1, {{0, kBand2String, ""}, {1, kBand1String, ""}}));
    specs.push_back(flag(Beep, {41}, 1));
    specs.push_back(flag(KeyLock, {82}, 0));
    specs.push_back(flag(Save, {39}, 1));
    specs.push_back(flag(EMG, {42}, 1));
    specs.push_back(flag(FMEnable, {87}, 1));
    specs.push_back(option(VoxSQL, {45}, {"1", "2", "3", "4", "5", "6", "7", "8"}, 2));
    specs.push_back(option(VoxDelay, {46}, {"1s", "2s", "3s", "4s"}, 2));
    specs.push_back(flag(VoxRX, {47}, 1));
    specs.push_back(number(DigitTime, {108}, 50, 200, 10, 3, 100));
    specs.push_back(number(DigitSpace, {109}, 50, 200, 10, 3, 100));
    specs.push_back(number(FirstDigit, {110}, 0, 500, 50, 3, 0));
    specs.push_back(number(Pretime, {112}, 100, 1000, 100, 4, 400));
    specs.push_back(number(StarHashDelay, {113}, 0, 400, 50, 3, 0));
    specs.push_back(flag(AckDecode, {114}, 1));
    specs.push_back(flag(DtmfSide, {115}, 1));
    specs.push_back(flag(DisplayPttId, {116}, 1));
    specs.push_back(
        option(PttId, {117}, {"发射开始", "发射结束", "两者"}, 0, {{0, 118, ""}, {1, 119, ""}, {2, 120, ""}}));
    specs.push_back(text(BOT, {118}, 0, 15, CharSet::Dtmf, "12345"));
    specs.push_back(text(EOT, {119}, 0, 15, CharSet::Dtmf, "12345"));
    // Each call entry is labelled by the list header and its number i. Only Call0 starts as
    // "1000"; the rest start empty.
    for (int i = 0; i < 10; ++i)
        specs.push_back(text(call(i), {kCallListHeaderString, 0, i}, 0, 15, CharSet::Dtmf, i == 0 ? "1000" : ""));
    specs.push_back(option(Group, {125}, {"A", "B", "C", "D", "*", "#"}, 0));
    specs.push_back(text(Private, {126}, 0, 15, CharSet::Dtmf, "1000"));
    specs.push_back(number(AutoReset, {127}, 3, 120, 1, 3, 10));
    specs.push_back(flag(AutoAck, {128}, 1));
    specs.push_back(flag(DtmfBeep, {129}, 1));
    specs.push_back(flag(Strip, {130}, 1));
    specs.push_back(flag(Stun, {131}, 1));
    specs.push_back(text(StunCode, {132}, 0, 8, CharSet::Dtmf, ""));
    specs.push_back(option(StunType, {133}, {"遥毙", "遥晕"}, 1, {{0, 134, ""}, {1, 135, ""}}));
    specs.push_back(option(KeyAssignment, {100}, {"监听", "呼叫键", "现场报警", "发送1750Hz信号"}, 1,
                           {{0, 136, ""}, {1, 137, ""}, {2, 138, ""}, {3, 139, ""}}));
    // The hidden second side-key group's caption.
    specs.push_back(notInFile(option(KeyAssignment2, "键设定", {"呼叫键", "报警开关", "监听"}, 0), false));
    // Unlike KeyAssignment2, the password pair is reset by a new document even though neither is
    // stored in the file.
    specs.push_back(notInFile(flag(ChangePassword, kChangePasswordLabel, 0), true));
    // Exactly six decimal digits.
    specs.push_back(notInFile(text(Password, kChangePasswordLabel, 6, 6, CharSet::Digits, kDefaultPassword), true));
    return specs;
}

// The order in which a new document assigns its values; the end state does not depend on it,
// but keeping it makes the notifications the same as the pages expect.
constexpr std::string_view kNewDocumentOrder[] = {
    keys::APO,          keys::ScanKind,   keys::VfoMr,         keys::Step,          keys::Squelch,
    keys::TOT,          keys::MrFreqMrCh, keys::VoxSQL,        keys::VoxDelay,      keys::Monitor,
    keys::Band,         keys::VoxRX,      keys::ExpFreq,       keys::Beep,          keys::KeyLock,
    keys::Save,         keys::EMG,        keys::FMEnable,      keys::DigitTime,     keys::DigitSpace,
    keys::FirstDigit,   keys::Pretime,    keys::StarHashDelay, keys::AckDecode,     keys::DtmfSide,
    keys::DisplayPttId, keys::PttId,      keys::BOT,           keys::EOT,           keys::Private,
    keys::Group,        keys::AutoReset,  keys::AutoAck,       keys::DtmfBeep,      keys::Strip,
    keys::Stun,         keys::StunCode,   keys::StunType,      keys::KeyAssignment, keys::ChangePassword,
    keys::Password,     keys::Call0,      keys::Call1,         keys::Call2,         keys::Call3,
    keys::Call4,        keys::Call5,      keys::Call6,         keys::Call7,         keys::Call8,
    keys::Call9};

}  // namespace

std::span<const SettingSpec> settingSpecs()
{
    // The vector is built on the first call and lives until the program ends, so the desc pointers
    // held by the slots and by findSetting callers stay valid.
    static const std::vector<SettingSpec> specs = buildSpecs();
    return specs;
}

// A linear search that returns nullptr for an unknown key, where slot() throws instead.
const SettingSpec* findSetting(std::string_view key)
{
    for (const auto& desc : settingSpecs())
        if (desc.key == key)
            return &desc;
    return nullptr;
}

RadioSettings::RadioSettings()
{
    for (const auto& desc : settingSpecs()) {
        Slot s;
        s.desc = &desc;
        s.value = desc.defaultValue;
        s.text = std::string(desc.defaultText);
        // Each instance gets its own copy of the option texts, so setOptionText on one object
        // leaves the spec and other objects unchanged.
        for (auto option : desc.options)
            s.options.emplace_back(option);
        slots_.push_back(std::move(s));
    }
    // Matching the defaults: VFO mode locks the memory display, Exp Freq. off locks Band,
    // PTT ID at start locks EOT, and no password change locks the password.
    for (auto key : {keys::MrFreqMrCh, keys::Band, keys::EOT, keys::Password})
        slot(key).enabled = false;
}

RadioSettings::Slot& RadioSettings::slot(std::string_view key)
{
    // This uses the const lookup, so an unknown key throws here too.
    return const_cast<Slot&>(static_cast<const RadioSettings&>(*this).slot(key));
}

const RadioSettings::Slot& RadioSettings::slot(std::string_view key) const
{
    // A linear search by key; an unknown key throws std::invalid_argument with the key in the
    // message.
    for (const auto& s : slots_)
        if (s.desc->key == key)
            return s;
    throw std::invalid_argument("unknown setting \"" + std::string(key) + "\"");
}

int RadioSettings::value(std::string_view key) const
{
    const Slot& s = slot(key);
    switch (s.desc->kind) {
    // A band setting reports its selected index, which is -1 after a selection that was out of
    // range. A text setting always reports 0.
    case SettingKind::Band: return s.selected;
    case SettingKind::Text: return 0;
    default: return s.value;
    }
}

void RadioSettings::assign(std::string_view key, int value)
{
    Slot& s = slot(key);
    const SettingSpec& desc = *s.desc;
    switch (desc.kind) {
    case SettingKind::Option: {
        // An index outside the option list falls back to the default: Step 7 stores 4.
        if (value < 0 || value >= static_cast<int>(s.options.size()))
            value = desc.defaultValue;
        // In VFO mode the memory display stays at "MR freq.".
        if (desc.key == keys::MrFreqMrCh && this->value(keys::VfoMr) == 1)
            value = 1;
        // An unchanged option returns here, before the notification and before the VfoMr and PttId
        // rules run.
        if (value == s.value)
            return;
        s.value = value;
        notifyValue(desc.key);
        if (desc.key == keys::VfoMr) {
            if (value == 1) {
                // The recursive assign runs after VfoMr's own notification, and the field is
                // disabled only after it holds 1.
                assign(keys::MrFreqMrCh, 1);
                setEnabled(keys::MrFreqMrCh, false);
            } else {
                setEnabled(keys::MrFreqMrCh, true);
            }
        } else if (desc.key == keys::PttId) {
            // 0 (start) enables only BOT, 1 (end) enables only EOT, and 2 enables both.
            setEnabled(keys::BOT, value == 0 || value == 2);
            setEnabled(keys::EOT, value == 1 || value == 2);
        }
        return;
    }
    case SettingKind::Flag: {
        // Any non-zero value stores 1.
        s.value = value != 0 ? 1 : 0;
        const bool on = s.value == 1;
        notifyValue(desc.key);
        // Flag rules act on every assignment, also when the value stays.
        if (desc.key == keys::ExpFreq) {
            setEnabled(keys::Band, on);
            // Turning Exp Freq. off also forces Band to 1 through assign, so Band's own
            // notification follows.
            if (!on)
                assign(keys::Band, 1);
        } else if (desc.key == keys::Stun) {
            setEnabled(keys::StunCode, on);
            setEnabled(keys::StunType, on);
        } else if (desc.key == keys::ChangePassword) {
            setEnabled(keys::Password, on);
        }
        return;
    }
    case SettingKind::Number: {
        // DigitTime 30 is stored as 50. It is announced even when 50 was already stored, because
        // the typed value differs.
        const int clamped = std::clamp(value, desc.min, desc.max);
        const bool changed = clamped != s.value;
        s.value = clamped;
        // A clamped assignment is announced too, so an editor showing the typed value resyncs.
        if (changed || clamped != value)
            notifyValue(desc.key);
        return;
    }
    case SettingKind::Band: {
        // An index outside the band list clears the selection. A notification comes only when the
        // shown text changes, not merely the index.
        const int selected = (value >= 0 && value < static_cast<int>(s.bands.size())) ? value : -1;
        const std::string before = text(key);
        s.selected = selected;
        if (text(key) != before)
            notifyValue(desc.key);
        return;
    }
    // Text settings ignore assign; only assignText writes them.
    case SettingKind::Text: return;
    }
}

std::string RadioSettings::text(std::string_view key) const
{
    const Slot& s = slot(key);
    switch (s.desc->kind) {
    case SettingKind::Text: return s.text;
    case SettingKind::Band: return s.selected >= 0 ? s.bands[static_cast<std::size_t>(s.selected)] : std::string();
    case SettingKind::Option:
        return (s.value >= 0 && s.value < static_cast<int>(s.options.size()))
                   ? s.options[static_cast<std::size_t>(s.value)]
                   : std::string();
    // Flags and numbers are written as decimal text, such as "100" for DigitTime.
    default: return std::to_string(s.value);
    }
}

void RadioSettings::assignText(std::string_view key, std::string text)
{
    Slot& s = slot(key);
    // Text values are stored without a length or character check; leavePasswordField applies one
    // for the password.
    if (s.desc->kind == SettingKind::Text) {
        if (s.text == text)
            return;
        s.text = std::move(text);
        notifyValue(s.desc->key);
        return;
    }
    if (s.desc->kind != SettingKind::Band)
        return;
    // A known band text selects its entry. An unknown one is appended, and the list change is told
    // before the selection moves to the new last entry.
    const auto found = std::find(s.bands.begin(), s.bands.end(), text);
    if (found != s.bands.end()) {
        assign(key, static_cast<int>(found - s.bands.begin()));
        return;
    }
    s.bands.push_back(std::move(text));
    // The observer list is copied first, so an observer may remove itself while it is being told.
    for (auto* o : std::vector<SettingsObserver*>(observers_))
        o->bandListChanged(s.desc->key);
    assign(key, static_cast<int>(s.bands.size()) - 1);
}

bool RadioSettings::enabled(std::string_view key) const { return slot(key).enabled; }

const std::vector<std::string>& RadioSettings::optionTexts(std::string_view key) const { return slot(key).options; }

void RadioSettings::setOptionText(std::string_view key, int item, std::string text)
{
    Slot& s = slot(key);
    // An index outside the list, or an unchanged text, does nothing and tells no one.
    if (item < 0 || item >= static_cast<int>(s.options.size()) || s.options[static_cast<std::size_t>(item)] == text)
        return;
    s.options[static_cast<std::size_t>(item)] = std::move(text);
    for (auto* o : std::vector<SettingsObserver*>(observers_))
        o->optionTextsChanged(s.desc->key);
}

void RadioSettings::setOptionTexts(std::string_view key, std::vector<std::string> texts)
{
    Slot& s = slot(key);
    // The list keeps its length: indexes are the values.
    texts.resize(s.options.size());
    if (texts == s.options)
        return;
    s.options = std::move(texts);
    for (auto* o : std::vector<SettingsObserver*>(observers_))
        o->optionTextsChanged(s.desc->key);
}

void RadioSettings::applyLanguage(const std::function<std::optional<std::string>(int)>& lookup)
{
    for (const auto& s : slots_) {
        if (s.desc->languageStrings.empty())
            continue;
        std::vector<std::string> texts = s.options;
        // A lookup that returns nullopt keeps the current item text. Each source item must index
        // the slot's option list.
        for (const auto& source : s.desc->languageStrings)
            if (auto word = lookup(source.string))
                texts[static_cast<std::size_t>(source.item)] = std::string(source.prefix) + *word;
        setOptionTexts(s.desc->key, std::move(texts));
    }
}

const std::vector<std::string>& RadioSettings::bandList(std::string_view key) const { return slot(key).bands; }

int RadioSettings::bandSelected(std::string_view key) const { return slot(key).selected; }

void RadioSettings::setBandList(std::string_view key, std::vector<std::string> list, int selected)
{
    Slot& s = slot(key);
    if (s.desc->kind != SettingKind::Band)
        return;
    const std::string before = text(key);
    s.bands = std::move(list);
    // An out-of-range selected gives -1. bandListChanged is always told, while valueChanged
    // follows only if the selected text changed.
    s.selected = (selected >= 0 && selected < static_cast<int>(s.bands.size())) ? selected : -1;
    for (auto* o : std::vector<SettingsObserver*>(observers_))
        o->bandListChanged(s.desc->key);
    if (text(key) != before)
        notifyValue(s.desc->key);
}

const std::string& RadioSettings::activeRxRange() const
{
    static const std::string none;
    // Band 1 reads the band-1 receive range and any other value reads the band-2 range. With no
    // selection the result refers to a static empty string.
    const Slot& s = slot(value(keys::Band) == 1 ? keys::BandRx : keys::BandRx1);
    return s.selected >= 0 ? s.bands[static_cast<std::size_t>(s.selected)] : none;
}

std::optional<std::pair<int, int>> RadioSettings::activeRxLimits() const { return bandLimits(activeRxRange()); }

void RadioSettings::resetToDefaults()
{
    // The order follows kNewDocumentOrder, and every value goes through assign or assignText, so
    // the rules run: ExpFreq 0 forces Band to 1 and disables it. Band settings and KeyAssignment2
    // are not listed and keep their values.
    for (auto key : kNewDocumentOrder) {
        const SettingSpec& desc = *slot(key).desc;
        if (desc.kind == SettingKind::Text)
            assignText(key, std::string(desc.defaultText));
        else
            assign(key, desc.defaultValue);
    }
}

// A band setting is saved by its selected text, or empty text when none is selected. Every kind
// also saves its enabled state.
SettingValue RadioSettings::documentValue(const Slot& s) const
{
    SettingValue v;
    v.enabled = s.enabled;
    switch (s.desc->kind) {
    case SettingKind::Text: v.text = s.text; break;
    case SettingKind::Band:
        if (s.selected >= 0)
            v.text = s.bands[static_cast<std::size_t>(s.selected)];
        break;
    default: v.value = s.value; break;
    }
    return v;
}

// There is one entry per slot, in settingSpecs order.
std::vector<SettingValue> RadioSettings::documentValues() const
{
    std::vector<SettingValue> values;
    values.reserve(slots_.size());
    for (const Slot& s : slots_)
        values.push_back(documentValue(s));
    return values;
}

bool RadioSettings::holds(std::string_view key, const SettingValue& value) const
{
    return documentValue(slot(key)) == value;
}

// This is the position of the key's entry in documentValues and restoreDocumentValues; an unknown
// key throws.
std::size_t RadioSettings::indexOf(std::string_view key)
{
    const auto specs = settingSpecs();
    for (std::size_t i = 0; i < specs.size(); ++i)
        if (specs[i].key == key)
            return i;
    throw std::invalid_argument("unknown setting \"" + std::string(key) + "\"");
}

void RadioSettings::restoreDocumentValues(const std::vector<SettingValue>& values)
{
    // All values first, then the announcements, so an observer reading another setting sees the
    // restored document and not half of it.
    std::vector<std::string_view> changed, grown, flipped;
    // Entries beyond the slot count are ignored, and slots beyond the vector keep their state.
    // Values are written as stored, with no clamping and no rules between settings.
    const std::size_t n = std::min(values.size(), slots_.size());
    for (std::size_t i = 0; i < n; ++i) {
        Slot& s = slots_[i];
        const SettingValue& v = values[i];
        if (documentValue(s) == v)
            continue;
        switch (s.desc->kind) {
        case SettingKind::Text:
            if (s.text != v.text) {
                s.text = v.text;
                changed.push_back(s.desc->key);
            }
            break;
        case SettingKind::Band: {
            int selected = -1;
            // Empty text clears the selection. An unknown text is appended to the list, as
            // assignText does.
            if (!v.text.empty()) {
                const auto found = std::find(s.bands.begin(), s.bands.end(), v.text);
                if (found == s.bands.end()) {
                    s.bands.push_back(v.text);
                    grown.push_back(s.desc->key);
                    selected = static_cast<int>(s.bands.size()) - 1;
                } else {
                    selected = static_cast<int>(found - s.bands.begin());
                }
            }
            if (selected != s.selected) {
                s.selected = selected;
                changed.push_back(s.desc->key);
            }
            break;
        }
        default:
            if (s.value != v.value) {
                s.value = v.value;
                changed.push_back(s.desc->key);
            }
            break;
        }
        if (s.enabled != v.enabled) {
            s.enabled = v.enabled;
            flipped.push_back(s.desc->key);
        }
    }
    // The announcements come in a fixed order: grown band lists first, then values, then enabled
    // states.
    for (auto key : grown)
        for (auto* o : std::vector<SettingsObserver*>(observers_))
            o->bandListChanged(key);
    for (auto key : changed)
        notifyValue(key);
    for (auto key : flipped)
        for (auto* o : std::vector<SettingsObserver*>(observers_))
            o->enabledChanged(key, slot(key).enabled);
}

// A text that does not fit the Password spec is replaced by the default, such as a five-digit or
// lettered one.
void RadioSettings::leavePasswordField() { assignText(keys::Password, passwordOrDefault(text(keys::Password))); }

void RadioSettings::addObserver(SettingsObserver* observer)
{
    // Null and repeated pointers are ignored. Observers are held as raw pointers until
    // removeObserver takes them out.
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void RadioSettings::removeObserver(SettingsObserver* observer) { std::erase(observers_, observer); }

void RadioSettings::setEnabled(std::string_view key, bool on)
{
    Slot& s = slot(key);
    // Observers hear of enabled only when it actually flips.
    if (s.enabled == on)
        return;
    s.enabled = on;
    for (auto* o : std::vector<SettingsObserver*>(observers_))
        o->enabledChanged(s.desc->key, on);
}

void RadioSettings::notifyValue(std::string_view key)
{
    for (auto* o : std::vector<SettingsObserver*>(observers_))
        o->valueChanged(key);
}

std::optional<std::pair<int, int>> bandLimits(std::string_view rangeText)
{
    // The low edge is read from characters 0 to 2 and the high edge from characters 4 to 6.
    // Character 3 and everything after character 6 are not checked.
    auto threeDigits = [&](std::size_t at) -> std::optional<int> {
        if (rangeText.size() < at + 3)
            return std::nullopt;
        int v = 0;
        for (std::size_t i = at; i < at + 3; ++i) {
            if (rangeText[i] < '0' || rangeText[i] > '9')
                return std::nullopt;
            v = v * 10 + (rangeText[i] - '0');
        }
        return v;
    };
    const auto low = threeDigits(0);
    const auto high = threeDigits(4);
    // "400-470MHz" gives (400, 470) and "40-470" gives nullopt. No order is imposed, so "470-400"
    // gives (470, 400).
    if (!low || !high)
        return std::nullopt;
    return std::pair{*low, *high};
}

std::string passwordOrDefault(std::string_view text)
{
    // Password is always in the spec table, so findSetting finds it here.
    return textFits(*findSetting(keys::Password), text) ? std::string(text) : std::string(kDefaultPassword);
}

bool isDtmfChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'D') || (c >= 'a' && c <= 'd') || c == '*' || c == '#';
}

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

bool inCharSet(CharSet set, char c)
{
    switch (set) {
    case CharSet::Dtmf: return isDtmfChar(c);
    case CharSet::Digits: return isDecimalDigit(c);
    case CharSet::Any: return true;
    }
    // This is reached only by a value that is no CharSet enumerator.
    return false;
}

std::optional<char> filterTypedChar(CharSet set, char c)
{
    if (!inCharSet(set, c))
        return std::nullopt;
    // Lower-case DTMF letters are raised, so 'b' is kept as 'B'.
    if (set == CharSet::Dtmf && c >= 'a' && c <= 'd')
        return static_cast<char>(c - 'a' + 'A');
    return c;
}

bool textFits(const SettingSpec& desc, std::string_view text)
{
    const auto length = static_cast<int>(text.size());
    // A maxLength of 0 means no upper limit; minLength always applies.
    if (length < desc.minLength || (desc.maxLength > 0 && length > desc.maxLength))
        return false;
    return std::all_of(text.begin(), text.end(), [&desc](char c) { return inCharSet(desc.chars, c); });
}

}  // namespace qx
