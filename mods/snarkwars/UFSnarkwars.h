#pragma once
// Snark Wars' configuration window: the template window with the game page of the variant with
// teams (nine team choosers).
#include "mods/common/ModWindow.h"

class TFSnarkWars : public TModWindow {
    Q_OBJECT
public:
    explicit TFSnarkWars(QWidget* owner = nullptr);
    ~TFSnarkWars() override;

protected:
    void BuildGamePage(QWidget* page) override;
};
