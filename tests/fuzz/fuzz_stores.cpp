// The bot store of every mod by its registration, and the store as the launch reads it again.
// The input's first byte picks the mod, the second its bot program (the Mods file's offer); the
// rest is the store. The mod's own reader (ReadBotsIni with its ReadDefaultSection and
// ReadBotRecord) reads it and its writer saves it: every line outside the sections the save
// manages is kept in order and byte for byte, what was saved reads back as the same bots, and a
// second save writes the same bytes. Then (for one input in four) the launch writers run twice
// on what was saved (the bot file, the bot programs' settings lines, config.cfg's binds,
// liblist.gam): the second run leaves every file as the first one did (a bind is appended once).
#include "FuzzMods.h"

namespace {

// The sections a save of mod m writes to or erases: [Default], [Bot 1] .. [Bot 32] (and up to
// the bots read), and every section a row of the mod names.
QSet<QString> Managed(const Fuzz::TMod& m, int bots)
{
    QSet<QString> names{QStringLiteral("default")};
    for (int n = 1; n <= qMax(32, bots); ++n)
        names.insert(QStringLiteral("bot %1").arg(n));
    for (const TStoreRow& row : m.Logic->StoreRows() + m.Logic->BotStoreRows())
        names.insert(row.Section.trimmed().toCaseFolded());
    return names;
}

QList<Fuzz::TLine> Unmanaged(const QList<Fuzz::TLine>& lines, const QSet<QString>& managedNames)
{
    QList<Fuzz::TLine> kept;
    bool managed = false;
    for (const Fuzz::TLine& l : lines) {
        const QString t = Fuzz::Bare(FileSys::Decode(l.Text));
        if (t.startsWith(QLatin1Char('['))) {
            const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
            const QString name = Fuzz::Bare(close > 0 ? t.mid(1, close - 1) : t.mid(1));
            // A mod may keep further keys in a [Bot N]-like section of its own ("Bot 3-Chat1").
            managed = managedNames.contains(name.toCaseFolded()) || name.startsWith(QLatin1String("Bot "), Qt::CaseInsensitive);
        }
        if (!managed)
            kept << l;
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Init(argc, argv);
    Fuzz::InitMods();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    std::vector<Fuzz::TMod>& mods = Fuzz::Mods();
    Fuzz::TMod& m = mods[data[0] % mods.size()];
    Fuzz::Select(m, data[1]);
    TModLogic& logic = *m.Logic;
    const QByteArray bytes = Fuzz::Bytes(data + 2, size - 2);
    const QString store = logic.BotsIniPath();
    Fuzz::Put(store, bytes);
    Fuzz::World().Dialogs.Shown.clear();

    logic.ReadBotsIni();
    const QVector<TBot> read = logic.Records();
    QString error;
    if (!logic.WriteBotsIni(error)) {
        FUZZ_CHECK(!error.isEmpty(), QStringLiteral("a failed save says nothing"));
        FUZZ_CHECK(Fuzz::Get(store) == bytes, QStringLiteral("a failed save changed the store"));
        return 0;
    }
    const QByteArray saved = Fuzz::Get(store);

    // Every line outside the managed sections, in order and byte for byte (a last line without
    // an end may have gained one).
    const QList<Fuzz::TLine> old = Unmanaged(Fuzz::RawLines(bytes, true), Managed(m, int(read.size())));
    const qsizetype lost = Fuzz::FirstLostLine(old, Fuzz::RawLines(saved, true));
    FUZZ_CHECK(lost < 0, m.Row->Key + QStringLiteral(": lost line: ") + Fuzz::Shown(FileSys::Decode(old.value(lost).Text)));

    // What was saved reads back as the same bots, and saving that writes the same bytes.
    Fuzz::Reload(store);
    logic.ReadBotsIni();
    FUZZ_CHECK(Fuzz::SameBots(logic.Records(), read), m.Row->Key + QStringLiteral(": ") + Fuzz::BotsShown(read) +
                                                         QStringLiteral(" read back as ") + Fuzz::BotsShown(logic.Records()));
    FUZZ_CHECK(logic.WriteBotsIni(error), error);
    FUZZ_CHECK(Fuzz::Get(store) == saved, m.Row->Key + QStringLiteral(": a second save changed the store:\n") +
                                              Fuzz::Shown(QString::fromLatin1(saved)) + QStringLiteral("\n->\n") +
                                              Fuzz::Shown(QString::fromLatin1(Fuzz::Get(store))));

    // The launch, dearer than the store's round trip, runs on a share of the inputs.
    if (Fuzz::Sampled(bytes, 4))
        Fuzz::CheckLaunchTwice(m);
    return 0;
}
