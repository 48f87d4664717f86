#include "mods/snarkwars/UFSnarkwars.h"

#include "mods/common/GameSettings.h"
#include "mods/snarkwars/USnarkwars.h"

TFSnarkWars::TFSnarkWars(QWidget* owner) : TModWindow(USnarkwars::Logic(), owner)
{
    BuildWindow();
    // The bot skill slider runs from 1, as the default one does: these bots have no "Default"
    // skill 0.
    SkillFromOne();
    GameSettings::UseTeamModButtonNames(*this);
}

TFSnarkWars::~TFSnarkWars() = default;

void TFSnarkWars::BuildGamePage(QWidget* page)
{
    GameSettings::BuildTeamPage(*this, page, 9,
                                {QStringLiteral("friendlyfire"), QStringLiteral("weaponstay"),
                                 QStringLiteral("forcerespawn"), QStringLiteral("footsteps"),
                                 QStringLiteral("flashlight"), QStringLiteral("autocrosshair")});
}
