#pragma once
// Darkmatch's configuration window: the game page of the variant with teams (nine team
// choosers) with the four equipment switches.
#include "mods/common/ModWindow.h"

class TFDarkmatch : public TModWindow {
    Q_OBJECT
public:
    explicit TFDarkmatch(QWidget* owner = nullptr);
    ~TFDarkmatch() override;

protected:
    void BuildGamePage(QWidget* page) override;
};
