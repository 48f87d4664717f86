// The registry store (registry.ini, the stand-in for the Windows registry): the store is the
// input but for its last bytes, which pick a value to write. The program's settings load from any
// store without a crash, with the defaults where values are missing; a value written reads back
// as written and every other value of the store reads as before.
#include "FuzzSupport.h"

#include "core/UInit.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

const char* const kNames[] = {"AppPath", "HLPath", "HLExe", "CloseQOR", "AutoStart", "Dedicated", "HLkeyfr", "InstallPath"};
const char* const kValues[] = {
    "O", "N", "", " padded ", "\"quoted\"", "'q'", "C:\\Sierra\\Half-Life\\", "/home/u/hl/", "caf\xc3\xa9",
    ("\xef\xbb\xbf" "mark"), "a=b", ";c", "[x]", "\"", "hl.exe",
};

// Every value of the store by section and key.
QMap<QString, QString> Values(const QString& path)
{
    QMap<QString, QString> all;
    const TIniFile ini(path);
    for (const QString& s : ini.ReadSections())
        for (const QString& k : ini.ReadSectionKeys(s))
            all.insert(s.toCaseFolded() + QLatin1Char('\n') + k.toCaseFolded(), ini.ReadString(s, k, QString()));
    return all;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const size_t choiceBytes = std::min<size_t>(size, 4);
    FuzzedDataProvider fdp(data + size - choiceBytes, choiceBytes);
    const QByteArray store = Fuzz::Bytes(data, size - choiceBytes);
    const QString path = TRegistryKey::StorePath();
    Fuzz::Put(path, store);
    TIniFile::FlushCache();

    // The settings load (only where the store's folders lie in the scratch folder: the load
    // clears stale temporaries in the program folder it names).
    const QString scratch = Fuzz::Scratch();
    const QString app = TRegistryKey(UInit::QorKeyPath, false).ReadString(QStringLiteral("AppPath"));
    if (app.isEmpty() || app.startsWith(scratch + QLatin1Char('/'))) {
        UInit::LoadRegistrySettings();
        FUZZ_CHECK(!UInit::HLExe.isEmpty() && !UInit::AutoStartSetting.isEmpty(), QString());
        FUZZ_CHECK(UInit::HLPath.size() <= 1 || !(UInit::HLPath.endsWith(QLatin1Char('/')) || UInit::HLPath.endsWith(QLatin1Char('\\'))),
                   Fuzz::Shown(UInit::HLPath));
    }

    // A value written reads back as written (line breaks aside: a value is one line).
    const QString key = fdp.ConsumeBool() ? UInit::QorKeyPath : UInit::ValveKeyPath;
    const QString name = QString::fromLatin1(kNames[fdp.ConsumeIntegralInRange<size_t>(0, std::size(kNames) - 1)]);
    const QString value = QString::fromUtf8(kValues[fdp.ConsumeIntegralInRange<size_t>(0, std::size(kValues) - 1)]);
    const QMap<QString, QString> before = Values(path);
    const QByteArray bytesBefore = Fuzz::Get(path);
    TRegistryKey reg(key, true);
    if (!reg.WriteString(name, value)) {
        FUZZ_CHECK(Fuzz::Get(path) == bytesBefore, QStringLiteral("a refused write changed the store"));
        return 0;
    }
    TIniFile::FlushCache();
    FUZZ_CHECK(TRegistryKey(key, false).ReadString(name) == value,
               Fuzz::Shown(value) + QStringLiteral(" reads back as ") + Fuzz::Shown(TRegistryKey(key, false).ReadString(name)));
    QMap<QString, QString> after = Values(path);
    const QString written = key.toCaseFolded() + QLatin1Char('\n') + name.toCaseFolded();
    QMap<QString, QString> others = before;
    others.remove(written);
    after.remove(written);
    FUZZ_CHECK(after == others, QStringLiteral("other values changed"));
    return 0;
}
