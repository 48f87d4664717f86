/*
 * Helps mods that keep one file per bot plus a list file. It turns bot names into file stems,
 * finds names that clash once case and surrounding blanks are ignored, and gives unnamed bots free
 * names built on "NewBot". ReplaceFiles writes every bot's file, then the list, and only after
 * both deletes the files of bots that have left.
 */
#include "mods/common/BotFiles.h"

#include "mods/common/ModCvars.h"
#include "mods/common/ModWriters.h"
#include "platform/FileSys.h"

#include <QHash>
#include <QSet>

namespace BotFiles {

QString FileStem(const QString& name, const QString& fallback)
{
    QString clean;
    // Drops control characters and every character Windows refuses in a file name, slashes
    // included.
    for (const QChar c : name)
        if (c.unicode() >= 0x20 && !QStringLiteral("\\/:*?\"<>|").contains(c))
            clean += c;
    // Runs of dots collapse to one, so "a...b" becomes "a.b" and no ".." survives.
    while (clean.contains(QLatin1String("..")))
        clean.replace(QLatin1String(".."), QLatin1String("."));
    // Windows drops trailing dots and blanks from a file name: "Bob." would be Bob's file.
    for (;;) {
        const QString before = clean;
        clean = clean.trimmed();
        while (clean.startsWith(QLatin1Char('.')))
            clean.remove(0, 1);
        while (clean.endsWith(QLatin1Char('.')))
            clean.chop(1);
        if (clean == before)
            break;
    }
    // A name with nothing left, such as "...", takes the fallback.
    return clean.isEmpty() ? fallback : clean;
}

bool IsFileStem(const QString& name)
{
    // A name counts as a stem only if cleaning leaves it unchanged, so "Bob." and "a/b" are
    // refused.
    return !name.isEmpty() && FileStem(name, QString()) == name;
}

bool FindDuplicate(const QStringList& names, int& first, int& second)
{
    QHash<QString, int> seen;
    for (int i = 0; i < names.size(); ++i) {
        // Names compare trimmed and lower-cased: for ["Bob", "x", " bob"], first is 0 and second
        // is 2.
        const QString key = names[i].trimmed().toLower();
        if (const auto it = seen.constFind(key); it != seen.cend()) {
            first = it.value();
            second = i;
            return true;
        }
        seen.insert(key, i);
    }
    return false;
}

QString DuplicateName(const QStringList& names)
{
    int first = 0, second = 0;
    return FindDuplicate(names, first, second) ? names[second].trimmed() : QString();
}

QString SameNameMessage(const QStringList& names)
{
    int first = 0, second = 0;
    if (!FindDuplicate(names, first, second))
        return QString();
    const QString a = names[first].trimmed(), b = names[second].trimmed();
    const QString places = QStringLiteral(" (bots ") + QString::number(first + 1) + QStringLiteral(" and ") +
                           QString::number(second + 1) + QStringLiteral(" in the list)");
    // Two spellings differing only in case, such as "Bob" and "bob", get the extra note that the
    // game sees them as one name; positions are counted from 1.
    return (a == b ? QStringLiteral("Two bots are named \"") + a + QStringLiteral("\"") + places
                   : QStringLiteral("Two bots are named \"") + a + QStringLiteral("\" and \"") + b +
                         QStringLiteral("\"") + places + QStringLiteral(", one name to the game")) +
           QStringLiteral(": give each bot a name of its own.");
}

QString FreeName(const QString& name, const QStringList& taken)
{
    QSet<QString> used;
    used.reserve(taken.size());
    for (const QString& t : taken)
        used.insert(t.trimmed().toLower());
    // An empty or blank name becomes "NewBot".
    const QString base = name.trimmed().isEmpty() ? QStringLiteral("NewBot") : name.trimmed();
    if (!used.contains(base.toLower()))
        return base;
    // The list holds at most a few dozen bots: a free number comes long before the limit.
    for (int n = 2;; ++n) {
        const QString number = QString::number(n);
        const QString made = base.left(ModWriters::MaxBotNameBytes - number.size()) + number;
        if (!used.contains(made.toLower()))
            return made;
    }
}

void NameTheUnnamed(QStringList& names, const QStringList& asRead, QVector<QPair<QString, QString>>* renamed)
{
    QStringList taken;
    for (const QString& name : std::as_const(names))
        if (!name.isEmpty())
            taken << name;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!names[i].isEmpty())
            continue;
        // Each new name joins the taken list at once, so two unnamed bots get "NewBot" and
        // "NewBot2".
        names[i] = FreeName(QStringLiteral("NewBot"), taken);
        taken << names[i];
        if (renamed)
            renamed->append({asRead.value(i), names[i]});
    }
}

QString DuplicateMessage(const QString& name, const QString& fileKind)
{
    return QStringLiteral("Two bots are named \"") + name +
           QStringLiteral("\": each bot needs a name of its own (") + fileKind +
           QStringLiteral(" is named after it).");
}

bool ReplaceFiles(const QString& folder, const QString& ext, const QStringList& stems,
                  const QList<QStringList>& lines, const QString& list, const QStringList& listLines,
                  const QStringList& gone, QString& error)
{
    const QString dir = FileSys::Resolve(folder);
    // The folder is created only when there is at least one bot file to write.
    if (!stems.isEmpty() && !FileSys::DirectoryExists(dir) && !FileSys::MakeDirs(dir)) {
        error = QStringLiteral("Can't create ") + ModControls::NativePath(dir) + QStringLiteral(".");
        return false;
    }
    QSet<QString> kept;
    for (qsizetype i = 0; i < stems.size(); ++i) {
        const QString path = FileSys::Resolve(FileSys::JoinPath(dir, stems[i] + ext));
        // A failed write returns at once: earlier bot files are already written, and the list and
        // the old files stay as they were.
        if (!ModWriters::WriteFile(path, lines.value(i), error))
            return false;
        // Stems are kept lower-cased, so a leaving name that differs from a present bot's stem
        // only in case does not delete that bot's new file.
        kept.insert(stems[i].toLower());
    }
    if (!ModWriters::WriteFile(FileSys::Resolve(list), listLines, error))
        return false;
    // Only now that every new file and the list are there: the files of the bots that left.
    for (const QString& old : gone) {
        const QString stem = old.trimmed();
        // A name that is not an exact stem, for example one holding a slash, is skipped rather
        // than turned into a path.
        if (!IsFileStem(stem) || kept.contains(stem.toLower()))
            continue;
        const QString path = FileSys::Resolve(FileSys::JoinPath(dir, stem + ext));
        if (FileSys::FileExists(path))
            FileSys::DeleteFile(path);
    }
    return true;
}

} // namespace BotFiles
