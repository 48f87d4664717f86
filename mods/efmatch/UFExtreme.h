#pragma once
// Extreme Fragmatch's configuration window: the template window with the game page of the
// variant with teams (game type, number of teams, ten team choosers, the team-model preview).
#include "mods/common/ModWindow.h"

class TFExtreme : public TModWindow {
    Q_OBJECT
public:
    explicit TFExtreme(QWidget* owner = nullptr);
    ~TFExtreme() override;

protected:
    void BuildGamePage(QWidget* page) override;
};
