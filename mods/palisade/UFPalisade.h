#pragma once
// Palisade's configuration window: the template window with only its Bots and Chat pages; the
// bot editor shows the name and the skill.
#include "mods/common/ModWindow.h"

class TFPalisade : public TModWindow {
    Q_OBJECT
public:
    explicit TFPalisade(QWidget* owner = nullptr);
    ~TFPalisade() override;

    // The template's change handler under the mod's name.
    void PA_OnChange() { OnChange(); }

protected:
    void BuildExtraPages(QTabWidget* pages) override;
};
