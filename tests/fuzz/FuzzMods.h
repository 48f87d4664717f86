#pragma once
// Every mod by its registration, for the harnesses that drive the mods' store and launch
// routines: a fake Half-Life tree with each mod's folder and its bot programs installed, each
// mod's window built once (its controls hold the store's window rows) and then driven through a
// view that keeps the bot list and the bot editor in memory, so an input costs the file work and
// not the widgets' painting of lists, pictures and editors.
#include "FuzzSupport.h"

#include "core/ModTable.h"
#include "core/UInit.h"
#include "core/UInitMain.h"
#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

#include <QCryptographicHash>
#include <QMap>
#include <QSet>
#include <QSlider>

#include <vector>

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Fuzz {

// The mod window's view with the bot list and the bot editor kept in memory; every other step
// (the controls of the window rows, the pages' values, the teams, the maps) goes to the window.
class TFastView final : public TModView {
public:
    explicit TFastView(TModWindow& window) : m_w(window) {}

    QWidget* DialogParent() override { return nullptr; }
    QWidget* ControlWidget(const QString& name) const override { return m_w.ControlWidget(name); }
    TModTeams* Teams() const override { return m_w.Teams(); }
    void Modif_Param() override { m_w.Modif_Param(); }

    void ListMaps(const QString& configFolder, const QString& config, const QString& waypointFolder,
                  bool legend) override
    {
        m_w.ListMaps(configFolder, config, waypointFolder, legend);
    }
    void ReadMapCycle(const QString& waypointFolder) override { m_w.ReadMapCycle(waypointFolder); }
    bool WriteMapCycle(QString& error) override { return m_w.WriteMapCycle(error); }
    void ClearMapCycle() override { m_w.ClearMapCycle(); }
    bool MapCycleEmpty() const override { return m_w.MapCycleEmpty(); }

    void FillKeyChoosers() override { m_w.FillKeyChoosers(); }
    void SetSpawnBot(int value) override { m_w.SetSpawnBot(value); }
    void ShowBotsPageValues(const TBotsPageValues& values, bool chatRates) override
    {
        m_w.ShowBotsPageValues(values, chatRates);
    }
    TBotsPageValues BotsPageValues() const override { return m_w.BotsPageValues(); }

    bool HasBotList() const override { return m_w.HasBotList(); }
    bool BotListEmpty() const override { return m_names.isEmpty(); }
    int CurrentBot() const override { return m_current; }
    bool HasSelectedBots() const override { return false; }
    void EmptyBotList() override
    {
        m_names.clear();
        m_current = -1;
    }
    void AddBotNames(const QStringList& names) override { m_names += names; }
    void ClearBotSelection() override { m_current = -1; }
    void DeleteSelectedBots(int&, QVector<TBot>&) override {}
    bool SelectFirstBot() override
    {
        m_current = m_names.isEmpty() ? -1 : 0;
        return m_current == 0;
    }
    void HideBotProperties() override {}
    QString PickRandomBotName() const override { return QStringLiteral("NewBot"); }

    void ClearBotEditor() override {}
    void ShowBotName(const QString&) override {}
    void ShowSide(const QString& value) override { m_w.ShowSide(value); }
    void ShowBotSkill(int) override {}
    QStringList ModelItems() const override { return m_w.ModelItems(); }
    void FillModels(const QStringList& models) override { m_w.FillModels(models); }
    void SelectModel(int index) override { m_w.SelectModel(index); }
    void ShowModelPicture(const QString&) override {}
    bool BotSkillRange(int& minimum, int& maximum) const override { return m_w.BotSkillRange(minimum, maximum); }

    bool HasChatMemo() const override { return m_w.HasChatMemo(); }
    bool ChatMemoEmpty() const override { return m_w.ChatMemoEmpty(); }
    void ClearChatMemo() override { m_w.ClearChatMemo(); }
    bool ReadChatMemoFile(QString& error) override { return m_w.ReadChatMemoFile(error); }
    bool WriteChatMemoFile(QString& error) override { return m_w.WriteChatMemoFile(error); }

    const QStringList& Names() const { return m_names; }

private:
    TModWindow& m_w;
    QStringList m_names;
    int m_current = -1;
};

// A line or a section name as the profile reader sees it: blanks and leading byte-order marks
// (in either reading of their bytes) aside.
inline QString Bare(const QString& line)
{
    QString t = line.trimmed();
    while (t.startsWith(QChar(0xFEFF)) || t.startsWith(QStringLiteral("\u00EF\u00BB\u00BF")))
        t = t.mid(t.front() == QChar(0xFEFF) ? 1 : 3).trimmed();
    return t;
}

struct TMod {
    TModRow* Row = nullptr;
    TModWindow* Window = nullptr;
    TModLogic* Logic = nullptr;
    std::unique_ptr<TFastView> View;
    QString Folder;          // below HLPath
    QStringList Bots;        // the bot programs its Mods file offers ("" alone: no choice)
};

inline QString FolderOf(const TModRow& row)
{
    return row.Folder.isEmpty() ? QStringLiteral("valve") : row.Folder;
}

inline QStringList OfferedBots(const TModRow& row)
{
    QStringList bots;
    if (row.HasBotSelector()) {
        const TIniFile mods(UInit::ModsIniPath(row.ListKey));
        for (int n = 1; n <= 32; ++n) {
            const QString bot = mods.ReadString(QStringLiteral("Default"), QStringLiteral("Bot") + QString::number(n), QString());
            if (!bot.isEmpty() && !bots.contains(bot))
                bots << bot;
        }
    }
    return bots.isEmpty() ? QStringList{QString()} : bots;
}

// The bot program installed where its Mods file places it: its library, the folder of its
// file and, for Parabot, its folder of the game.
inline void Install(const TModRow& row, const QString& bot)
{
    if (bot.isEmpty())
        return;
    const TIniFile mods(UInit::ModsIniPath(row.ListKey));
    const QDir hl(UInit::HLPath);
    const QString folder = FolderOf(row);
    auto below = [&](const QString& key) {
        const QString path = mods.ReadString(bot, key, QString()).replace(QLatin1Char('\\'), QLatin1Char('/'));
        return path.isEmpty() ? QString() : QDir::cleanPath(folder + QLatin1Char('/') + path);
    };
    if (const QString dll = below(QStringLiteral("dll")); !dll.isEmpty() && !dll.startsWith(QLatin1String(".."))) {
        Put(hl.filePath(dll), "MZ");
        if (dll.startsWith(QLatin1String("Parabot/"), Qt::CaseInsensitive))
            hl.mkpath(QStringLiteral("Parabot/") + folder);
    }
    if (const QString file = below(QStringLiteral("botfile")); !file.isEmpty() && !file.startsWith(QLatin1String("..")))
        hl.mkpath(QFileInfo(file).path());
}

// Every registered mod, its window built and loaded once with its first bot, then driven
// through a TFastView.
inline std::vector<TMod>& Mods()
{
    static std::vector<TMod> mods;
    return mods;
}

// The globals every mod harness starts from: the mod table, a program folder with a copy of
// data/, a Half-Life folder in the scratch folder, the options off (call after Init).
inline void InitPrograms()
{
    ModTable::Rows();
    UInit::AppPath = MakeProgramFolder(QStringLiteral("program"));
    UInit::HLPath = Scratch(QStringLiteral("hl"));
    UInit::HLExe = QStringLiteral("hl.exe");
    UInit::AutoStartSetting = QStringLiteral("O");
    UInit::DedicatedSetting = QStringLiteral("N");
    UInit::HLKeyFrSetting = QStringLiteral("N");
    UInit::CloseQORSetting = QStringLiteral("N");
    UInit::BuildModDirs();
    UInit::ReadBotNames();
}

// InitPrograms, then every mod's folders, bot programs and window (call from
// LLVMFuzzerInitialize after Init).
inline void InitMods()
{
    InitPrograms();
    const QString hl = UInit::HLPath + QLatin1Char('/');
    for (TModRow& row : ModTable::Rows()) {
        if (!row.Hooks.CreateWindow)
            continue;
        TMod m;
        m.Row = &row;
        m.Folder = FolderOf(row);
        Put(hl + m.Folder + QStringLiteral("/maps/fuzz_map.bsp"), "BSP");
        Put(hl + m.Folder + QStringLiteral("/mapcycle.txt"), "fuzz_map\r\n");
        for (const char* model : {"gordon", "barney"})
            Put(hl + m.Folder + QStringLiteral("/models/player/") + QLatin1String(model) + QLatin1Char('/') +
                    QLatin1String(model) + QStringLiteral(".mdl"),
                "IDST");
        m.Bots = OfferedBots(row);
        for (const QString& bot : std::as_const(m.Bots))
            Install(row, bot);
        UInit::SelectedMod = row.Key;
        UInit::SelectedBot = m.Bots.first();
        UInit::LoadingDone = 1;
        TIniFile::FlushCache();
        m.Window = qobject_cast<TModWindow*>(row.Hooks.CreateWindow(nullptr));
        if (!m.Window)
            std::abort();
        m.Window->FormActivate();
        m.Logic = &m.Window->Logic();
        m.View = std::make_unique<TFastView>(*m.Window);
        m.Logic->SetView(m.View.get());
        Mods().push_back(std::move(m));
    }
}

// Makes m the selected mod with its bot number `bot` (taken modulo the offered ones): the
// bot's section read again and the skill sliders' range set, as the first activation does.
inline void Select(TMod& m, int bot)
{
    UInit::SelectedMod = m.Row->Key;
    UInit::SelectedBot = m.Bots[bot % m.Bots.size()];
    UInit::LoadingDone = 1;
    if (m.Logic->Traits().ReadsBotSection)
        m.Logic->ReadBotSection();
    const int maxSkill = m.Logic->MaxSkill();
    for (QSlider* s : {m.Window->defskill, m.Window->Botskill})
        if (s) {
            const QSignalBlocker block(s);
            s->setMaximum(maxSkill);
        }
}

// A file's bytes as last read, with what tells that version of it from a later one.
struct TSeenFile {
    ino_t Ino = 0;
    off_t Size = 0;
    timespec MTime{}, CTime{};
    QString Path;
    QByteArray Bytes;
    QByteArray Digest;   // of Bytes
};

inline bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

inline QHash<QByteArray, TSeenFile>& SeenFiles()
{
    static QHash<QByteArray, TSeenFile> seen;
    return seen;
}

// The file's bytes, read again only when it may have changed since the last reading: the mod
// harnesses look at every file of a mod's folders after each step, and most of them (the maps,
// the models, the files no step wrote) are the same each time. A file changed in the last
// seconds is always read: file times move in coarse ticks, so two versions written in one tick
// can share every time; Put's are exact, a minute old and never the same twice.
inline const TSeenFile& SeenFile(const QByteArray& path, const struct stat& st)
{
    TSeenFile& f = SeenFiles()[path];
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const bool settled = st.st_mtim.tv_sec < now.tv_sec - 2;
    if (f.Path.isEmpty())
        f.Path = QFile::decodeName(path);
    if (!settled || f.Ino != st.st_ino || f.Size != st.st_size || !SameTime(f.MTime, st.st_mtim) ||
        !SameTime(f.CTime, st.st_ctim)) {
        const QByteArray bytes = Get(f.Path);
        if (f.Digest.isEmpty() || bytes != f.Bytes)
            f.Digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
        f.Bytes = bytes;
        f.Ino = st.st_ino;
        f.Size = st.st_size;
        f.MTime = st.st_mtim;
        f.CTime = st.st_ctim;
    }
    return f;
}

// The digest of what the file holds now ("" when it is none).
inline QByteArray Digest(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QByteArray();
    return SeenFile(name, st).Digest;
}

// Every file below root (hidden ones too) with its bytes, by its path; a link to a folder is
// not followed.
// Listed with the system's own call into a buffer on the stack: the launch checks list a mod's
// folders several times an input, and opendir's buffer is a large allocation each time.
inline void AddFilesBelow(const QByteArray& root, QMap<QString, QByteArray>& files)
{
    const int fd = ::open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    alignas(8) char buffer[8192];
    for (long got; (got = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer)) > 0;) {
        for (long at = 0; at < got;) {
            const auto* e = reinterpret_cast<const dirent64*>(buffer + at);
            at += e->d_reclen;
            const char* name = e->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            const QByteArray path = root + '/' + name;
            // The entry's type when the folder's file system gives it, a look otherwise; a link
            // is read through (the stat below), but a link to a folder is not followed.
            struct stat st;
            if (e->d_type == DT_DIR || (e->d_type == DT_UNKNOWN && ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode))) {
                AddFilesBelow(path, files);
                continue;
            }
            if (::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
                const TSeenFile& f = SeenFile(path, st);
                files.insert(f.Path, f.Bytes);
            }
        }
    }
    ::close(fd);
}

inline QMap<QString, QByteArray> FilesBelow(const QString& root)
{
    QMap<QString, QByteArray> files;
    AddFilesBelow(QFile::encodeName(root), files);
    return files;
}

// What the launch of m may write: its folder and Parabot's.
inline QMap<QString, QByteArray> LaunchFiles(const TMod& m)
{
    QMap<QString, QByteArray> files = FilesBelow(UInit::HLPath + QLatin1Char('/') + m.Folder);
    files.insert(FilesBelow(UInit::HLPath + QStringLiteral("/Parabot")));
    return files;
}

// The launch writers of the selected mod run twice from the same files: a refusal says why,
// and the second run leaves every file as the first left it (a bind is appended once).
inline void CheckLaunchTwice(TMod& m)
{
    if (!m.Row->Hooks.LaunchWriters)
        return;
    QString error;
    const bool first = m.Row->Hooks.LaunchWriters(error);
    FUZZ_CHECK(first || !error.isEmpty(), QStringLiteral("a refused launch says nothing"));
    const QMap<QString, QByteArray> after = LaunchFiles(m);
    // The second launch reads every file afresh, as after a restart.
    TIniFile::FlushCache();
    QString again;
    FUZZ_CHECK(m.Row->Hooks.LaunchWriters(again) == first, error + QStringLiteral(" / ") + again);
    const QMap<QString, QByteArray> files = LaunchFiles(m);
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        FUZZ_CHECK(after.value(it.key()) == it.value(),
                   it.key() + QStringLiteral(" changed on a second launch:\n") + QString::fromLatin1(after.value(it.key())) +
                       QStringLiteral("\n->\n") + QString::fromLatin1(it.value()));
    FUZZ_CHECK(files.size() == after.size(), QStringLiteral("a second launch made files"));
}

} // namespace Fuzz
