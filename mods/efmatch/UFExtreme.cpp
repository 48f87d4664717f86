#include "mods/efmatch/UFExtreme.h"

#include "mods/common/GameSettings.h"
#include "mods/efmatch/UExtreme.h"

TFExtreme::TFExtreme(QWidget* owner) : TModWindow(UExtreme::Logic(), owner)
{
    BuildWindow();
    // The bot skill slider runs from 1, as the default one does: these bots have no "Default"
    // skill 0.
    SkillFromOne();
    GameSettings::UseTeamModButtonNames(*this);
}

TFExtreme::~TFExtreme() = default;

void TFExtreme::BuildGamePage(QWidget* page)
{
    GameSettings::BuildTeamPage(*this, page, 10,
                                {QStringLiteral("friendlyfire"), QStringLiteral("weaponstay"),
                                 QStringLiteral("forcerespawn"), QStringLiteral("footsteps"),
                                 QStringLiteral("flashlight"), QStringLiteral("autocrosshair")});
}
