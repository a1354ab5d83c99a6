/*
 * Builds the band page: an outer group holding two band groups, each with an RX row and a TX row
 * of a label and a combo box, both bound through SettingBinder to one setting key. Each band
 * group's title is the string number found in its RX setting's label. That number is stored in
 * groupTitles_ with the group's object name, so retranslate can set it again together with the
 * outer title and the binder's own texts.
 */
#include "ui/pages/band_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

#include "files/language.h"
#include "model/radio_settings.h"
#include "ui/binding/setting_binding.h"

namespace qx {

namespace {

// The page's group title; each band's group and labels come from its ranges' descriptions.
constexpr CaptionRow kCaptions[] = {{"bsSkinGroupBox1", 70}};

// Object names of one band group's widgets, plus the setting keys that its two combo boxes edit.
struct BandGroup {
    const char* name;
    const char* rxLabel;
    const char* rxList;
    std::string_view rxKey;
    const char* txLabel;
    const char* txList;
    std::string_view txKey;
};

}  // namespace

BandPage::BandPage(RadioSettings& settings, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bandPage"));
    binder_ = new SettingBinder(settings, this);

    // retranslate gives this object name string 70 through kCaptions.
    auto* outerGroup = new QGroupBox(QStringLiteral("频段"), this);
    outerGroup->setObjectName(QStringLiteral("bsSkinGroupBox1"));
    auto* groups = new QVBoxLayout(outerGroup);
    groups->setContentsMargins(16, 18, 16, 16);
    groups->setSpacing(14);

    const BandGroup bands[] = {
        {"bsSkinNotebook4", "bsSkinStdLabel26", "bsSkinComboBox20", keys::BandRx, "bsSkinStdLabel27",
         "bsSkinComboBox21", keys::BandTx},
        {"bsSkinNotebook6", "bsSkinStdLabel28", "bsSkinComboBox6", keys::BandRx1, "bsSkinStdLabel29",
         "bsSkinComboBox11", keys::BandTx1},
    };
    for (const BandGroup& b : bands) {
        // The group is titled by the band its ranges' labels name.
        const int title = findSetting(b.rxKey)->label.group;
        // The built-in string table gives the first title, before any language is applied.
        auto* group = new QGroupBox(QString::fromStdString(StringTable::builtIn().text(title)), outerGroup);
        group->setObjectName(QString::fromLatin1(b.name));
        // The object name and string number are kept so that retranslate can title the group again
        // in the new language.
        groupTitles_.push_back({b.name, title});
        auto* grid = new QGridLayout(group);
        grid->setContentsMargins(16, 14, 16, 14);
        grid->setHorizontalSpacing(16);
        grid->setVerticalSpacing(10);
        const std::array<const char*, 2> labels{b.rxLabel, b.txLabel};
        // Row 0 is RX and row 1 is TX, and each label's caption and its list's choices come from
        // the same key.
        const std::array<std::pair<const char*, std::string_view>, 2> lists{{{b.rxList, b.rxKey}, {b.txList, b.txKey}}};
        for (int row = 0; row < 2; ++row) {
            auto* label = new QLabel(group);
            label->setObjectName(QString::fromLatin1(labels[row]));
            binder_->bindCaption(label, lists[row].second);
            auto* list = new QComboBox(group);
            list->setObjectName(QString::fromLatin1(lists[row].first));
            list->setMinimumWidth(160);
            binder_->bindBand(list, lists[row].second);
            grid->addWidget(label, row, 0);
            grid->addWidget(list, row, 1);
        }
        // The empty third column takes all extra width, so the labels and lists stay at their
        // natural size on the left.
        grid->setColumnStretch(2, 1);
        groups->addWidget(group);
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addWidget(outerGroup);
    // The stretch keeps the groups at the top when the page is taller than they need.
    outer->addStretch();
}

void BandPage::retranslate(const LanguageText& text)
{
    retextCaptions(*this, kCaptions, text);
    retextCaptions(*this, groupTitles_, text);
    // Fixed captions are set first, then the group titles, then the texts the binder owns.
    binder_->retranslate(text);
}

}  // namespace qx
