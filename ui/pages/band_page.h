#pragma once
// The band page ("其它功能", page 5): the four band range lists of band 1 and band 2. The lists only
// offer their entries; merging a range from a channel file or a radio read happens in the settings,
// and the lists follow.

#include <QWidget>

#include <vector>

#include "ui/binding/language_text.h"

namespace qx {

class RadioSettings;
class SettingBinder;

class BandPage : public QWidget {
    Q_OBJECT
public:
    // `settings` must outlive the page.
    BandPage(RadioSettings& settings, QWidget* parent = nullptr);

    void retranslate(const LanguageText& text);

private:
    SettingBinder* binder_ = nullptr;
    std::vector<CaptionRow> groupTitles_;  // each band's group, titled by its ranges' group string
};

}  // namespace qx
