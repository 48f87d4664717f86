// What Mods/<mod>.ini means, for every mod with a choice of bot by its registration: the input's
// first byte picks the mod, the second the bot, the rest is its Mods file. The usable bots are
// the file's listed bots whose library is installed, each once, in name order; the chosen bot's
// section is read as the window's first activation reads it, the bot store as it stands is read
// again, and the launch writers run twice from it: the second run leaves every file as the first.
#include "FuzzMods.h"

#include "core/UInitMain.h"

namespace {

std::vector<Fuzz::TMod*>& WithBots()
{
    static std::vector<Fuzz::TMod*> mods;
    return mods;
}

QMap<QString, QByteArray>& Original()
{
    static QMap<QString, QByteArray> files;
    return files;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Init(argc, argv);
    Fuzz::InitMods();
    for (Fuzz::TMod& m : Fuzz::Mods())
        if (m.Row->HasBotSelector()) {
            WithBots().push_back(&m);
            const QString path = UInit::ModsIniPath(m.Row->ListKey);
            Original().insert(path, Fuzz::Get(path));
        }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    Fuzz::TMod& m = *WithBots()[data[0] % WithBots().size()];
    const QString path = UInit::ModsIniPath(m.Row->ListKey);
    const QByteArray bytes = Fuzz::Bytes(data + 2, size - 2);
    Fuzz::Put(path, bytes);
    Fuzz::World().Dialogs.Shown.clear();

    const QStringList usable = UInit::UsableBots(m.Row->ListKey, m.Row->Dir);
    const TIniFile mods(path);
    QStringList listed;
    for (const QString& key : mods.ReadSectionKeys(QStringLiteral("Default")))
        if (key.startsWith(QLatin1String("Bot"), Qt::CaseInsensitive))
            listed << mods.ReadString(QStringLiteral("Default"), key, QString());
    for (qsizetype i = 0; i < usable.size(); ++i) {
        FUZZ_CHECK(listed.contains(usable[i]), Fuzz::Shown(usable[i]) + QStringLiteral(" is no listed bot"));
        FUZZ_CHECK(!mods.ReadString(usable[i], QStringLiteral("dll"), QString()).isEmpty(), Fuzz::Shown(usable[i]));
        FUZZ_CHECK(usable.indexOf(usable[i]) == i, Fuzz::Shown(usable));
        if (i > 0)
            FUZZ_CHECK(QString::compare(usable[i - 1], usable[i], Qt::CaseInsensitive) <= 0, Fuzz::Shown(usable));
    }

    // The bot as the main window would offer it: a usable one, else one listed.
    const QStringList offered = usable.isEmpty() ? listed : usable;
    if (!offered.isEmpty()) {
        m.Bots = offered;
        Fuzz::Select(m, data[1]);
        m.Logic->ReadBotsIni();
        Fuzz::CheckLaunchTwice(m);
    }
    Fuzz::Put(path, Original().value(path));
    return 0;
}
