// A mod window's activation: its read of Mods/<mod>.ini (the chosen bot's section) with the
// bot store it then loads, for every mod with a choice of bot by its registration; then the
// names the launch checks (TModLogic::StoredBotNames) and the check before a save (CheckConf,
// with Half-Life Deathmatch's own look at its bot's folders). The input's last byte picks the
// mod, the one before it the bot; the input begins with the Mods file (a string ending in "\"
// and another byte), the rest is the bot store. The window shows the bot in its title and the
// skill range the bot's section gives; the names the launch checks are the names of the bots
// the window shows; a refused check says why, a passed one says nothing.
#include "FuzzMods.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

std::vector<Fuzz::TMod*>& WithBots()
{
    static std::vector<Fuzz::TMod*> mods;
    return mods;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Init(argc, argv);
    Fuzz::InitMods();
    for (Fuzz::TMod& m : Fuzz::Mods())
        if (m.Row->HasBotSelector() && m.Logic->Traits().ReadsBotSection)
            WithBots().push_back(&m);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    Fuzz::TMod& m = *WithBots()[input.ConsumeIntegral<uint8_t>() % WithBots().size()];
    const uint8_t bot = input.ConsumeIntegral<uint8_t>();
    const QByteArray mods = QByteArray::fromStdString(input.ConsumeRandomLengthString(4096));
    const QByteArray store = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());
    TModLogic& logic = *m.Logic;
    const QString modsPath = UInit::ModsIniPath(m.Row->ListKey);
    Fuzz::Put(modsPath, mods);
    Fuzz::Put(logic.BotsIniPath(), store);
    Fuzz::World().Dialogs.Shown.clear();

    // The bot as the main window offers it: a usable one, else one the file lists, else the
    // mod's own first.
    QStringList offered = UInit::UsableBots(m.Row->ListKey, m.Row->Dir);
    if (offered.isEmpty()) {
        const TIniFile file(modsPath);
        for (const QString& key : file.ReadSectionKeys(QStringLiteral("Default")))
            if (key.startsWith(QLatin1String("Bot"), Qt::CaseInsensitive))
                if (const QString name = file.ReadString(QStringLiteral("Default"), key, QString()); !name.isEmpty())
                    offered << name;
    }
    if (offered.isEmpty())
        offered = Fuzz::OfferedBots(*m.Row);
    UInit::SelectedMod = m.Row->Key;
    UInit::SelectedBot = offered[bot % offered.size()];
    UInit::LoadingDone = 1;

    // The window's activation, as when it opens.
    logic.State.ActivationFlag = QStringLiteral("N");
    m.Window->FormActivate();
    FUZZ_CHECK(logic.State.ActivationFlag == QLatin1String("O"), m.Row->Key);
    FUZZ_CHECK(m.Window->windowTitle().endsWith(QStringLiteral(" - ") + UInit::SelectedBot), m.Window->windowTitle());
    const int maxSkill = logic.MaxSkill();
    FUZZ_CHECK(maxSkill >= 1, QString::number(maxSkill));
    for (QSlider* s : {m.Window->defskill, m.Window->Botskill})
        if (s)
            FUZZ_CHECK(s->maximum() == maxSkill, QStringLiteral("%1 / %2").arg(s->maximum()).arg(maxSkill));

    // The launch's check of the names sees the bots the window shows.
    const QStringList names = logic.StoredBotNames();
    if (!names.isEmpty()) {
        QStringList shown;
        for (const TBot& b : logic.Records())
            shown << b[0];
        FUZZ_CHECK(names == shown, m.Row->Key + QStringLiteral(": ") + Fuzz::Shown(names) + QStringLiteral(" / ") + Fuzz::Shown(shown));
    }

    // The check before a save says why it refuses, and nothing when it passes.
    Fuzz::World().Dialogs.Shown.clear();
    const bool passed = logic.CheckConf();
    FUZZ_CHECK(passed == Fuzz::World().Dialogs.Shown.isEmpty(),
               m.Row->Key + QStringLiteral(": ") + Fuzz::World().Dialogs.Shown.join(QLatin1Char('|')));
    return 0;
}
