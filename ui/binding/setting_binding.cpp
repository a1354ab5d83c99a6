/*
 * Binds radio settings to form controls and keeps the two in step. Each bind call records the
 * control with its setting key and kind, fills it from RadioSettings (list, value, enabled state),
 * and connects the control's user signal to settings_.assign or assignText. As an observer of the
 * settings, the binder hears value, enabled, option-text and band-list announcements and reshows
 * every control bound to that key through forKey. showing_ is raised around each programmatic
 * update, so the connected lambdas ignore the signals those updates fire. Captions are kept apart
 * with their language string number so that retranslate can re-text them.
 */
#include "ui/binding/setting_binding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cassert>

#include "document/setting_labels.h"
#include "files/language.h"

namespace qx {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Every bind call looks its key up here, so a key missing from the setting table stops a debug
// build at the assert.
const SettingSpec& specOf(std::string_view key)
{
    const SettingSpec* desc = findSetting(key);
    assert(desc && "unknown setting key");
    return *desc;
}

// Signals are blocked while the box is rebuilt, so neither clear nor addItem reaches a
// currentIndexChanged handler. An out-of-range selection, such as 5 with four texts, leaves no
// item current (-1).
void fillCombo(QComboBox* box, const std::vector<std::string>& texts, int selected)
{
    const QSignalBlocker block(box);
    box->clear();
    for (const std::string& t : texts)
        box->addItem(qs(t));
    box->setCurrentIndex(selected >= 0 && selected < box->count() ? selected : -1);
}

}  // namespace

CharSetValidator::CharSetValidator(CharSet set, QObject* parent) : QValidator(parent), set_(set) {}

// Rebuilds the text from the characters filterTypedChar keeps, and always drops non-ASCII
// characters. Refused characters are removed rather than rejected, so the state is always
// Acceptable. Example: "1x2" with pos 3 and x refused gives "12" with pos 2.
QValidator::State CharSetValidator::validate(QString& input, int& pos) const
{
    if (set_ == CharSet::Any)
        return Acceptable;
    QString out;
    int newPos = 0;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        std::optional<char> kept;
        if (c.unicode() < 0x80)
            kept = filterTypedChar(set_, static_cast<char>(c.unicode()));
        if (kept) {
            out += QLatin1Char(*kept);
            // Only kept characters before the old cursor count, so the cursor stays just after the
            // same typed character.
            if (i < pos)
                ++newPos;
        }
    }
    input = out;
    pos = newPos;
    return Acceptable;
}

// Registering here and unregistering in the destructor keeps the settings from calling a destroyed
// binder.
SettingBinder::SettingBinder(RadioSettings& settings, QObject* parent) : QObject(parent), settings_(settings)
{
    settings_.addObserver(this);
}

SettingBinder::~SettingBinder() { settings_.removeObserver(this); }

// Each bind method calls this before it connects its signals, so the initial fill can never assign
// back to the settings.
void SettingBinder::add(QWidget* widget, std::string_view key, SettingKind kind)
{
    assert(specOf(key).kind == kind && "control does not match the setting's kind");
    bindings_.push_back(Binding{std::string(key), kind, widget});
    // Lets the editor find the control of a setting (an undo shows the page it is on).
    widget->setProperty(kSettingKeyProperty, QString::fromUtf8(key.data(), qsizetype(key.size())));
    // The reference into the vector is used only before any later push_back could move the
    // elements.
    const Binding& b = bindings_.back();
    showList(b);
    showValue(b);
    showEnabled(b);
}

void SettingBinder::bindCaption(QWidget* caption, std::string_view key)
{
    // The built-in label is shown at once; the label's language string number is kept for
    // retranslate.
    setCaption(*caption, qs(controlLabel(StringTable::builtIn(), key)));
    captions_.push_back(Caption{caption, specOf(key).label.string});
}

void SettingBinder::retranslate(const LanguageText& text)
{
    for (const Caption& c : captions_) {
        // A destroyed caption (null QPointer) or a fixed label (string 0) is skipped. An empty
        // translation also leaves the current text.
        if (!c.widget || c.string == 0)
            continue;
        if (const QString t = text(c.string); !t.isEmpty())
            setCaption(*c.widget, t);
    }
}

void SettingBinder::bindOption(QComboBox* box, std::string_view key)
{
    box->setEditable(false);
    add(box, key, SettingKind::Option);
    connect(box, &QComboBox::currentIndexChanged, this, [this, box, k = std::string(key)](int index) {
        // Index -1 comes from a cleared box and assigns nothing.
        if (showing_ > 0 || index < 0)
            return;
        settings_.assign(k, index);
        // The model may refuse or redirect the choice (VFO mode holds the memory display): show what it holds.
        if (box->currentIndex() != settings_.value(k)) {
            forKey(k, [this](const Binding& b) { showValue(b); });
        }
        emit edited();
    });
}

void SettingBinder::bindBand(QComboBox* box, std::string_view key)
{
    box->setEditable(false);
    add(box, key, SettingKind::Band);
    connect(box, &QComboBox::currentIndexChanged, this, [this, k = std::string(key)](int index) {
        if (showing_ > 0 || index < 0)
            return;
        settings_.assign(k, index);
        emit edited();
    });
}

void SettingBinder::bindFlag(QCheckBox* box, std::string_view key)
{
    bindCaption(box, key);
    add(box, key, SettingKind::Flag);
    // Only the user's click assigns: showing a value must not run a flag's rule again.
    connect(box, &QCheckBox::clicked, this, [this, k = std::string(key)](bool checked) {
        if (showing_ > 0)
            return;
        // A flag is stored as 1 or 0.
        settings_.assign(k, checked ? 1 : 0);
        emit edited();
    });
}

void SettingBinder::bindNumber(QSpinBox* box, std::string_view key)
{
    const SettingSpec& desc = specOf(key);
    {
        const QSignalBlocker block(box);
        box->setRange(desc.min, desc.max);
        box->setSingleStep(desc.step);
    }
    // The spin box's inner line edit limits how many digits can be typed, but only when the
    // description gives a digit count.
    if (auto* edit = box->findChild<QLineEdit*>(); edit && desc.digits > 0)
        edit->setMaxLength(desc.digits);
    add(box, key, SettingKind::Number);
    // Each value change is assigned at once, while edited waits for editingFinished.
    connect(box, &QSpinBox::valueChanged, this, [this, k = std::string(key)](int value) {
        if (showing_ > 0)
            return;
        settings_.assign(k, value);
    });
    connect(box, &QSpinBox::editingFinished, this, &SettingBinder::edited);
}

void SettingBinder::bindText(QLineEdit* edit, std::string_view key)
{
    const SettingSpec& desc = specOf(key);
    if (desc.maxLength > 0)
        edit->setMaxLength(desc.maxLength);
    if (desc.chars != CharSet::Any)
        edit->setValidator(new CharSetValidator(desc.chars, edit));
    add(edit, key, SettingKind::Text);
    // Each keystroke assigns; edited follows only when editing finishes.
    connect(edit, &QLineEdit::textChanged, this, [this, k = std::string(key)](const QString& text) {
        if (showing_ > 0)
            return;
        settings_.assignText(k, text.toStdString());
    });
    connect(edit, &QLineEdit::editingFinished, this, &SettingBinder::edited);
}

void SettingBinder::refreshAll()
{
    for (const Binding& b : bindings_) {
        showList(b);
        showValue(b);
        showEnabled(b);
    }
}

// Several controls may share one key. Each live control is visited, and destroyed ones are
// skipped.
template <typename F>
void SettingBinder::forKey(std::string_view key, F&& f)
{
    for (const Binding& b : bindings_)
        if (b.key == key && b.widget)
            f(b);
}

void SettingBinder::showList(const Binding& b)
{
    auto* box = qobject_cast<QComboBox*>(b.widget.data());
    // Only combo boxes carry a list; other kinds return here.
    if (!box)
        return;
    ++showing_;
    if (b.kind == SettingKind::Option)
        fillCombo(box, settings_.optionTexts(b.key), settings_.value(b.key));
    else if (b.kind == SettingKind::Band)
        fillCombo(box, settings_.bandList(b.key), settings_.bandSelected(b.key));
    --showing_;
}

void SettingBinder::showValue(const Binding& b)
{
    QWidget* w = b.widget.data();
    if (!w)
        return;
    ++showing_;
    switch (b.kind) {
    case SettingKind::Option:
    case SettingKind::Band: {
        // Option and Band kinds are bound only through the combo box binders, so this cast matches
        // the widget.
        auto* box = static_cast<QComboBox*>(w);
        const int v = b.kind == SettingKind::Band ? settings_.bandSelected(b.key) : settings_.value(b.key);
        box->setCurrentIndex(v >= 0 && v < box->count() ? v : -1);
        break;
    }
    case SettingKind::Flag: static_cast<QCheckBox*>(w)->setChecked(settings_.value(b.key) != 0); break;
    case SettingKind::Number: static_cast<QSpinBox*>(w)->setValue(settings_.value(b.key)); break;
    case SettingKind::Text: {
        auto* edit = static_cast<QLineEdit*>(w);
        const QString text = qs(settings_.text(b.key));
        // Comparing first leaves a matching field untouched. This matters because typing assigns
        // text and the model announces it back here; setting the same text again would disturb the
        // cursor of the field being typed in.
        if (edit->text() != text)
            edit->setText(text);
        break;
    }
    }
    --showing_;
}

void SettingBinder::showEnabled(const Binding& b)
{
    if (b.widget)
        b.widget->setEnabled(settings_.enabled(b.key));
}

void SettingBinder::valueChanged(std::string_view key)
{
    forKey(key, [this](const Binding& b) { showValue(b); });
}

// The enabled argument goes unused, because showEnabled reads the state from the settings.
void SettingBinder::enabledChanged(std::string_view key, bool)
{
    forKey(key, [this](const Binding& b) { showEnabled(b); });
}

// A new option list refills the box and reselects the held value.
void SettingBinder::optionTextsChanged(std::string_view key)
{
    forKey(key, [this](const Binding& b) { showList(b); });
}

void SettingBinder::bandListChanged(std::string_view key)
{
    forKey(key, [this](const Binding& b) { showList(b); });
}

}  // namespace qx
