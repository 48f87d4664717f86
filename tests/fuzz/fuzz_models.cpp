// Half-Life's player models as the program lists them (UInit::ListPlayerModels) for the model
// choosers, and a mod's own models folder (UInit::ModModelNames): the input is a list of entries of valve/models/player, each a kind (a model folder
// with its .mdl, with an .MDL, without one, with a folder in its place, a plain file) and a
// name. The list holds exactly the model folders with their .mdl whose names the bot programs'
// readers take whole, each once, sorted without regard to case.
#include "FuzzMods.h"

#include "core/UQOR_Bots.h"
#include "core/UQOR_Maps.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Init(argc, argv);
    Fuzz::InitPrograms();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString player = Fuzz::Scratch(QStringLiteral("hl/valve/models/player"));
    QDir(player).removeRecursively();
    QDir().mkpath(player);

    QStringList expected;
    QSet<QByteArray> taken;   // names folded in ASCII: one entry of each
    for (int n = 0; n < 16 && input.remaining_bytes() > 0; ++n) {
        const uint8_t kind = input.ConsumeIntegral<uint8_t>();
        QByteArray name = QByteArray::fromStdString(input.ConsumeRandomLengthString(40));
        name.replace('/', "").replace('\0', "");
        // The name as it lies on disk (bytes that are no UTF-8 are written as U+FFFD).
        const QByteArray onDisk = QFile::encodeName(QFile::decodeName(name));
        if (name.isEmpty() || name == "." || name == ".." || taken.contains(onDisk.toLower()))
            continue;
        taken.insert(onDisk.toLower());
        const QString folder = player + QLatin1Char('/') + QFile::decodeName(name);
        const QString mdl = folder + QLatin1Char('/') + QFile::decodeName(name);
        const bool named = onDisk == name;
        switch (kind % 5) {
        case 0:
        case 1:
            Fuzz::Put(mdl + (kind % 5 ? QStringLiteral(".MDL") : QStringLiteral(".mdl")), "IDST");
            // A "\" in a name is a folder step to the program, as on Windows; ";" and a double
            // quote would end or split the bot line's command in a .cfg the game runs.
            if (named && !name.contains('\\') && !name.contains(';') && !name.contains('"') &&
                UQOR::IsGameReadableName(QFile::decodeName(name)))
                expected << QFile::decodeName(name);
            break;
        case 2:
            QDir().mkpath(folder);
            break;
        case 3:
            QDir().mkpath(mdl + QStringLiteral(".mdl"));
            break;
        default:
            Fuzz::Put(folder, "IDST");
            break;
        }
    }

    UInit::ListPlayerModels();
    const QStringList listed = UInit::ModelList;
    FUZZ_CHECK(QSet<QString>(listed.cbegin(), listed.cend()) == QSet<QString>(expected.cbegin(), expected.cend()) &&
                   listed.size() == expected.size(),
               Fuzz::Shown(listed) + QStringLiteral(" for ") + Fuzz::Shown(expected));
    for (qsizetype i = 1; i < listed.size(); ++i)
        FUZZ_CHECK(QString::compare(listed[i - 1], listed[i], Qt::CaseInsensitive) <= 0, Fuzz::Shown(listed));
    FUZZ_CHECK(UInit::PlayerModelNames() == listed, Fuzz::Shown(UInit::PlayerModelNames()));
    // A mod's own models folder is listed by the same rule.
    FUZZ_CHECK(UInit::ModModelNames(player) == listed, Fuzz::Shown(UInit::ModModelNames(player)));
    return 0;
}
