#include "mods/common/Parabot.h"

#include "core/UInit.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace Parabot {

namespace {

QString OnOff(const TIniFile& store, const QString& key)
{
    QString out;
    UInit::TextToOnOff(store.ReadString(QStringLiteral("Default"), key, QStringLiteral("0")), out);
    return out;
}

// The key a "Key = Value" line sets, trimmed and in lower case; "" for a line without "=" (a
// comment line such as "# MinPlayers = 4" has a key of its own that matches none).
QByteArray KeyOf(const QByteArray& line)
{
    const qsizetype eq = line.indexOf('=');
    return eq < 0 ? QByteArray() : line.left(eq).trimmed().toLower();
}

// A reason of the file layer as a sentence of its own.
QString Sentence(const QString& why, const QString& plain)
{
    if (why.isEmpty())
        return plain;
    return why.endsWith(QLatin1Char('.')) ? why : why + QLatin1Char('.');
}

} // namespace

QStringList CfgLines(const TIniFile& store, int spawnBots, bool peaceFromStore)
{
    const QString peace = peaceFromStore ? OnOff(store, QStringLiteral("botdontshoot")) : QStringLiteral("off");
    return {QStringLiteral("MinPlayers = ") + QString::number(qMax(0, spawnBots) + 1),
            QStringLiteral("PeaceMode = ") + peace,
            QStringLiteral("RestrictedWeaponMode = ") + OnOff(store, QStringLiteral("RestrictedWeaponMode")),
            QStringLiteral("MinAimSkill = 1"),
            QStringLiteral("MaxAimSkill = 10"),
            QStringLiteral("BotChat = ") + OnOff(store, QStringLiteral("BotChat")),
            QStringLiteral("ChatFile = \"ChatEnglish.txt\""),
            QStringLiteral("AlwaysRespond = ") + OnOff(store, QStringLiteral("AlwaysRespond"))};
}

QByteArray MergeCfg(const QByteArray& old, const QStringList& managed)
{
    QList<QByteArray> lines, keys;
    for (const QString& line : managed) {
        lines << line.toUtf8();
        keys << KeyOf(lines.last());
    }
    static const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");
    QList<QByteArray> read, ends;
    FileSys::SplitKeepingEnds(old, read, ends);
    // Lines added at the end end as the file's lines do.
    QByteArray fileEnd = QByteArrayLiteral("\r\n");
    for (const QByteArray& end : std::as_const(ends))
        if (!end.isEmpty()) {
            fileEnd = end;
            break;
        }

    QByteArray out;
    out.reserve(old.size() + 256);
    QList<bool> set(lines.size(), false);
    for (qsizetype n = 0; n < read.size(); ++n) {
        QByteArray body = read[n];
        const bool marked = n == 0 && body.startsWith(bom);
        if (marked)
            body.remove(0, bom.size());
        const QByteArray key = KeyOf(body);
        const qsizetype k = key.isEmpty() ? -1 : keys.indexOf(key);
        if (k < 0) {
            out += read[n] + ends[n];
            continue;
        }
        // Every line of a managed key gets its value, so whichever of two lines Parabot keeps
        // holds the program's.
        out += (marked ? bom : QByteArray()) + lines[k] + ends[n];
        set[k] = true;
    }
    bool ended = ends.isEmpty() || !ends.last().isEmpty();
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (set[k])
            continue;
        if (!ended)
            out += fileEnd;
        out += lines[k] + fileEnd;
        ended = true;
    }
    return out;
}

bool WriteCfg(const QString& path, const TIniFile& store, int spawnBots, bool peaceFromStore,
              QString& error)
{
    const QString file = FileSys::Resolve(path);
    if (!FileSys::DirectoryExists(QFileInfo(file).absolutePath())) {
        error = QStringLiteral("Can't write ") + QDir::toNativeSeparators(file) +
                QStringLiteral(": the folder ") + QDir::toNativeSeparators(QFileInfo(file).absolutePath()) +
                QStringLiteral(" does not exist (is Parabot installed?).");
        return false;
    }
    // The user's own settings in the file (MaxPlayers, another chat file ...) are kept: only the
    // program's keys change.
    QByteArray old;
    QString why;
    if (FileSys::FileExists(file) && !FileSys::ReadBytes(file, old, &why)) {
        error = Sentence(why, QStringLiteral("Can't read ") + QDir::toNativeSeparators(file) + QStringLiteral("."));
        return false;
    }
    const QByteArray merged = MergeCfg(old, CfgLines(store, spawnBots, peaceFromStore));
    if (FileSys::FileExists(file) && merged == old)
        return true;
    if (!FileSys::WriteBytes(file, merged, &why)) {
        error = Sentence(why, QStringLiteral("Can't write ") + QDir::toNativeSeparators(file) + QStringLiteral("."));
        return false;
    }
    return true;
}

QList<FileSys::TWriteTarget> CfgTargets(const QString& path, const TIniFile& store, int spawnBots,
                                        bool peaceFromStore)
{
    const QString file = FileSys::Resolve(path);
    QByteArray old;
    if (FileSys::FileExists(file) && FileSys::ReadBytes(file, old) &&
        MergeCfg(old, CfgLines(store, spawnBots, peaceFromStore)) == old)
        return {};
    return {{file, false}};
}

} // namespace Parabot
