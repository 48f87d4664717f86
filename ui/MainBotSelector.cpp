#include "ui/UMain.h"

#include "core/ModTable.h"
#include "core/UInit.h"
#include "platform/Dialogs.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

// The main window's bot selector ("Current Bot for"): the usable bots of the selected mod, the
// last bot remembered per mod, a typed name that counts only when it is one of the list; and the
// usable bots that tell an installed mod (InstallChecks, Installed).

QComboBox* TMain::BotSelector()
{
    EnsureBotEdit();
    return m_selectBot;
}

// The selector's edit field is made when the selector is first filled or shown, not with the
// window: the selector stays hidden until a mod with bots is chosen, and an edit field costs the
// start of the program a font of its own and the style's clear-button icon before the window
// can show.
void TMain::EnsureBotEdit()
{
    if (m_selectBot->isEditable())
        return;
    m_selectBot->setEditable(true);
    m_selectBot->setCompleter(nullptr);
    connect(m_selectBot->lineEdit(), &QLineEdit::textEdited, this, &TMain::OnBotEditTextEdited);
}

void TMain::OnBotEditTextEdited(const QString& text)
{
    // A typed name counts as a choice only when it is one of the offered bots; anything else
    // leaves no bot selected, so "Edit Mod Config" and the launch ask for one.
    const int index = m_selectBot->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    const QSignalBlocker block(m_selectBot);
    if (index >= 0) {
        // Typing a bot's whole name picks it, as choosing it from the list does.
        m_selectBot->setCurrentIndex(index);
        CB_SelectBotChange();
    } else if (m_selectBot->currentIndex() >= 0) {
        QLineEdit* edit = m_selectBot->lineEdit();
        const int cursor = edit->cursorPosition();
        m_selectBot->setCurrentIndex(-1);
        edit->setText(text);
        edit->setCursorPosition(cursor);
    }
}

void TMain::CB_SelectBotChange()
{
    if (UInit::SelectedMod.isEmpty() || m_selectBot->currentIndex() < 0)
        return;
    TIniFile ini(UInit::AppFile(QStringLiteral("QOR.ini")));
    // Written as it reads back: a bot named in quotes of its own is selected again next time.
    if (!ini.WriteText(UInit::SelectedMod, QStringLiteral("Last Bot"), m_selectBot->currentText())) {
        const QString why = ini.LastError();
        Dialogs::ShowError(QStringLiteral("Can't store the last bot in ") + ini.FileName() +
                               (why.isEmpty() ? QString() : QStringLiteral(": ") + why) + QStringLiteral("."),
                           this);
    }
}

namespace UInit {

QString ModsIniPath(const QString& listKey)
{
    // The mod's row names its file (a list key may read a Mods file of another stem).
    QString stem = listKey;
    for (const TModRow& row : ModTable::Rows())
        if (!listKey.isEmpty() && row.ListKey == listKey && !row.ModsFile.isEmpty())
            stem = row.ModsFile;
    return AppFile(QStringLiteral("Mods\\") + stem + QStringLiteral(".ini"));
}

// The numbers n of the keys "Bot<n>" of [Default] with 1 <= n <= dispo, ascending, each once.
// Only the keys the section really holds are looked at, so a stray huge dispo costs nothing.
static QList<int> ListedBotNumbers(const TIniFile& ini, int dispo)
{
    QList<int> numbers;
    const QString prefix = QStringLiteral("Bot");
    for (const QString& key : ini.ReadSectionKeys(QStringLiteral("Default"))) {
        if (!key.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString digits = key.mid(prefix.size());
        bool ok = false;
        const int n = digits.toInt(&ok);
        // "Bot" + the number written in decimal: "Bot01" or "Bot+1" is no such key.
        if (!ok || n < 1 || n > dispo || QString::number(n) != digits)
            continue;
        if (!numbers.contains(n))
            numbers << n;
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Where the usable bots of a mod with a bot selector (listKey not empty) are read from: its
// Mods file and the folder of the bot libraries.
static void BotPlaces(const QString& listKey, const QString& modDir, QString& modsFile,
                      QString& botFolder)
{
    botFolder = modDir;
    for (const TModRow& row : ModTable::Rows())
        if (row.ListKey == listKey && !row.Profile.BotLibraryFolder.isEmpty())
            botFolder = HLFile(row.Profile.BotLibraryFolder);
    modsFile = ModsIniPath(listKey);
}

// The bots of a Mods file whose library lies in botFolder, from the disk alone.
static QStringList UsableBotsIn(const QString& path, const QString& dir)
{
    if (dir.isEmpty() || !FileSys::FileExists(path))
        return {};
    // Every key below from one reading of the file: a batch that is never committed writes
    // nothing, and spares each read its own check that the file is unchanged.
    TIniFile ini(path);
    ini.BeginBatch();
    const QString def = QStringLiteral("Default");
    const int count = ini.ReadInteger(def, QStringLiteral("dispo"), 0);
    QStringList bots;
    QSet<QString> seen;
    for (const int n : ListedBotNumbers(ini, count)) {
        const QString name = ini.ReadString(def, QStringLiteral("Bot") + QString::number(n), QString());
        if (name.isEmpty())
            continue;
        const QString dll = ini.ReadString(name, QStringLiteral("dll"), QString());
        if (dll.isEmpty() || seen.contains(name))
            continue;
        if (FileSys::FileExists(FileSys::JoinPath(dir, dll))) {
            bots << name;
            seen.insert(name);
        }
    }
    std::stable_sort(bots.begin(), bots.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return bots;
}

QStringList UsableBots(const QString& listKey, const QString& modDir)
{
    if (listKey.isEmpty())
        return {};
    QString path;
    QString dir;
    BotPlaces(listKey, modDir, path, dir);
    return UsableBotsIn(path, dir);
}

bool ListModBots(const QString& listKey, const QString& modDir)
{
    const QStringList bots = UsableBots(listKey, modDir);
    QComboBox* box = Main ? Main->BotSelector() : nullptr;
    if (!box)
        return !bots.isEmpty();

    const QSignalBlocker block(box);
    box->clear();
    box->clearEditText();
    box->addItems(bots);
    box->setCurrentIndex(-1);

    const TIniFile ini(AppFile(QStringLiteral("QOR.ini")));
    const QString last = ini.ReadString(listKey, QStringLiteral("Last Bot"), QString()).trimmed();
    int selected = -1;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).trimmed() == last)
            selected = i;
    box->setCurrentIndex(selected);
    if (selected < 0)
        box->clearEditText();
    return !bots.isEmpty();
}

QList<TInstallCheck> InstallChecks()
{
    QList<TInstallCheck> checks;
    for (const TModRow& row : ModTable::Rows()) {
        TInstallCheck check;
        // A mod without a folder of its own is played from Half-Life's own folders.
        check.Folder = row.Folder.isEmpty() ? HLPath : row.Dir;
        check.NeedsBots = row.HasBotSelector();
        if (check.NeedsBots)
            BotPlaces(row.ListKey, row.Dir, check.ModsFile, check.BotFolder);
        checks << check;
    }
    return checks;
}

bool Installed(const TInstallCheck& check)
{
    if (check.Folder.isEmpty() || !FileSys::DirectoryExists(check.Folder))
        return false;
    return !check.NeedsBots || !UsableBotsIn(check.ModsFile, check.BotFolder).isEmpty();
}

} // namespace UInit
