// Every mod window driven the way a user drives it, with each bot program its Mods file offers,
// over a store of three bots, three maps with waypoints and three models with pictures: every
// page painted, every tab clicked twice in several orders (a page drawn, then another tab
// clicked twice), every button pressed, every chooser, slider, list and field changed, and the
// window closed and deleted as the main window deletes it. Built with the sanitizers
// (scripts/sanitize), this is where a widget freed while one of its signals is delivered, a
// dangling view or a picture read past its end shows up; the plain build checks that the drive
// ends with the window closed by its own buttons and every dialog answered.
#include "mods/common/EveryMod.h"
#include "mods/common/EveryModTree.h"
#include "mods/common/FromMain.h"
#include "mods/common/ModTestEnv.h"

#include "core/UInit.h"
#include "core/UInitMain.h"
#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"
#include "ui/ModalRunner.h"
#include "ui/NumberEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace EveryMod;

// The scripted dialogs, answering whatever the drive brings up: confirmations with the answer
// set for the moment, folder and file choices cancelled, colours accepted as they start.
class TAnswerEverything : public ScriptedDialogs {
public:
    bool Answer = true;

    bool Confirm(const QString& text, QWidget* parent) override
    {
        ExpectConfirm(Answer);
        return ScriptedDialogs::Confirm(text, parent);
    }
    QString SelectFolder(const QString& caption, const QString& start, QWidget* parent) override
    {
        ExpectFolder(QString());
        return ScriptedDialogs::SelectFolder(caption, start, parent);
    }
    bool SelectColor(QColor& color, QWidget* parent) override
    {
        ExpectColor(color);
        return ScriptedDialogs::SelectColor(color, parent);
    }
    QString OpenFile(const QString& folder, const QString& filter, QWidget* parent) override
    {
        ExpectOpenFile(QString());
        return ScriptedDialogs::OpenFile(folder, filter, parent);
    }
};

const QStringList kModels{QStringLiteral("gordon"), QStringLiteral("barney"), QStringLiteral("helmet")};
const QStringList kMaps{QStringLiteral("drive_one"), QStringLiteral("drive_two"), QStringLiteral("drive_three")};

// A model picture as Half-Life's own are: an 8-bit bitmap with a palette.
QByteArray Bmp(const QColor& color)
{
    QImage image(32, 40, QImage::Format_Indexed8);
    image.setColorCount(2);
    image.setColor(0, color.rgb());
    image.setColor(1, qRgb(255, 255, 255));
    image.fill(0);
    for (int y = 0; y < image.height(); y += 2)
        image.setPixel(y % image.width(), y, 1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Three models in Half-Life's player models and the mod's own, the first two with a picture
// beside them; the third shows the program's "no picture" JPEG.
void LayModels(TModTestEnv& env, const TModRow& row)
{
    const QColor colors[] = {Qt::red, Qt::green};
    for (int i = 0; i < kModels.size(); ++i)
        for (const QString& folder : {QStringLiteral("valve"), FolderOf(row)}) {
            const QString mdl = env.HL.AddPlayerModel(kModels[i], folder);
            if (i < 2)
                Write(QFileInfo(mdl).path() + QLatin1Char('/') +
                          FileSys::NormalizeSeparators(row.Profile.PictureFolder) + kModels[i] + QStringLiteral(".bmp"),
                      Bmp(colors[i]));
        }
    UInit::ListPlayerModels();
}

// Three maps where the window lists them, each with its waypoint files and configuration file
// where the window looks for them, two of them in the map cycle; a store of three bots.
void LayMapsAndStore(const TModWindow& probe)
{
    const TModLogic& logic = probe.Logic();
    const TModLogic::TState& st = logic.State;
    const QString maps = FileSys::NormalizeSeparators(st.ModMapsDir);
    const QString waypoints = FileSys::NormalizeSeparators(logic.WaypointFolderPath());
    const QString configs = FileSys::NormalizeSeparators(logic.MapConfigFolder());
    for (const QString& map : kMaps) {
        Write(maps + QLatin1Char('/') + map + QStringLiteral(".bsp"), "BSP");
        for (const QString& ext : {st.WaypointExt, st.RequiredWaypointExt})
            if (!ext.isEmpty())
                Write(waypoints + QLatin1Char('/') + map + ext, "WPT");
        if (!st.Config.isEmpty())
            Write(configs + QLatin1Char('/') + map + st.Config, "mp_timelimit 10\r\n");
    }
    Write(logic.ModDir() + QStringLiteral("/mapcycle.txt"), "drive_one\r\ndrive_two\r\n");

    QByteArray store = "[Default]\r\nnumbot=3\r\nspawnbot=3\r\n";
    const char* const names[] = {"Alpha", "Bravo", "Charlie"};
    for (int i = 0; i < 3; ++i)
        store += "[Bot " + QByteArray::number(i + 1) + "]\r\nnom=" + names[i] + "\r\nmodele=" +
                 kModels[i].toLatin1() + "\r\n";
    Write(logic.BotsIniPath(), store);
    TIniFile::FlushCache();
}

void Click(QWidget* w, const QPoint& at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void Key(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// What happened meanwhile reaches the widgets (deferred deletes among it), then the window is
// painted whole.
void Settle(QPointer<TModWindow>& w)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (w && w->isVisible())
        (void)w->grab();
}

bool Usable(const QWidget* c, const QWidget* window)
{
    return c && c->isVisibleTo(window) && c->isEnabled();
}

// Clicks tab index of the tab bar as the mouse does, then paints the window.
void ClickTab(QPointer<TModWindow>& w, QTabBar* bar, int index)
{
    if (!w || !bar || index < 0 || index >= bar->count() || !bar->isTabVisible(index))
        return;
    Click(bar, bar->tabRect(index).center());
    Settle(w);
}

// The orders of the window's pages: each page clicked twice going right, then going left, then
// from both ends in turn.
void ClickEveryTab(QPointer<TModWindow>& w)
{
    if (!w)
        return;
    QTabBar* bar = w->PC->tabBar();
    const int n = bar->count();
    QVector<int> order;
    for (int i = 0; i < n; ++i)
        order << i << i;
    for (int i = n - 1; i >= 0; --i)
        order << i << i;
    for (int i = 0; i < n; ++i)
        order << (i % 2 ? n - 1 - i / 2 : i / 2);
    for (const int i : order)
        ClickTab(w, bar, i);
    // The tabs inside the pages (the bot property tabs ...), each twice.
    for (QTabBar* inner : w->findChildren<QTabBar*>()) {
        if (inner == bar)
            continue;
        for (int i = 0; w && i < inner->count(); ++i) {
            ClickTab(w, inner, i);
            ClickTab(w, inner, i);
        }
    }
}

// Everything a user can change on the page shown: lists clicked item by item, choosers stepped
// with the arrow keys, sliders moved, number fields stepped, fields and memos typed into, and
// every button but Exit and Apply pressed. What a step deletes is not touched again.
void DrivePage(QPointer<TModWindow>& w, QWidget* page)
{
    auto live = [&](const QWidget* c) { return w && c && Usable(c, w); };
    QVector<QPointer<QListWidget>> lists;
    for (QListWidget* l : page->findChildren<QListWidget*>())
        lists << l;
    for (const QPointer<QListWidget>& l : lists)
        for (int i = 0; live(l) && i < l->count(); ++i) {
            l->scrollToItem(l->item(i));
            Click(l->viewport(), l->visualItemRect(l->item(i)).center());
            Settle(w);
        }
    QVector<QPointer<QWidget>> controls;
    for (QWidget* c : page->findChildren<QWidget*>())
        controls << c;
    for (const QPointer<QWidget>& c : controls) {
        if (!live(c))
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(c.data())) {
            // A chooser is used with the focus in it (a team chooser reacts to the focus itself).
            combo->setFocus(Qt::MouseFocusReason);
            for (const int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
                if (live(c))
                    Key(combo, key);
        } else if (auto* slider = qobject_cast<QSlider*>(c.data())) {
            slider->setFocus(Qt::MouseFocusReason);
            for (const int key : {Qt::Key_PageUp, Qt::Key_Right, Qt::Key_End, Qt::Key_Home})
                if (live(c))
                    Key(slider, key);
        } else if (auto* number = qobject_cast<TNumberEdit*>(c.data())) {
            number->setFocus(Qt::MouseFocusReason);
            number->stepBy(1);
        } else if (qobject_cast<QLineEdit*>(c.data()) || qobject_cast<QPlainTextEdit*>(c.data())) {
            if (qobject_cast<QLineEdit*>(c.data()) && qobject_cast<QComboBox*>(c->parentWidget()))
                continue;
            c->setFocus(Qt::MouseFocusReason);
            TModTestEnv::Type(c, QStringLiteral("Zed"));
        } else if (auto* button = qobject_cast<QAbstractButton*>(c.data())) {
            if (button == w->BClose || button == w->BApplyConf || qobject_cast<QTabBar*>(button->parentWidget()))
                continue;
            // Pressed with the mouse: the button takes the focus from the control before it.
            button->setFocus(Qt::MouseFocusReason);
            if (live(c))
                button->click();
        } else {
            continue;
        }
        Settle(w);
        if (w && w->ClosedByButtons())
            return;
    }
}

// The drive of an opened window: every tab, then twice every page's controls, Restore Default
// and Restore Config (confirmations answered Yes, then No), then the maps back in the cycle and
// Apply, or Exit without saving when what the drive chose is refused.
void DriveWindow(QPointer<TModWindow>& w, TAnswerEverything& dialogs)
{
    // The active window, so that the focus moves between its controls as the user moves it.
    QApplication::setActiveWindow(w);
    Settle(w);
    ClickEveryTab(w);
    for (int round = 0; round < 2 && w && !w->ClosedByButtons(); ++round) {
        dialogs.Answer = round == 0;
        for (int page = 0; w && page < w->PC->count() && !w->ClosedByButtons(); ++page) {
            ClickTab(w, w->PC->tabBar(), page);
            if (w)
                DrivePage(w, w->PC->widget(page));
        }
        // The buttons under the pages that load the settings again while the pages are drawn.
        for (QPushButton* restore : {w ? w->BRestoreDef : nullptr, w ? w->BRestoreConf : nullptr})
            if (w && restore && !w->ClosedByButtons()) {
                restore->setFocus(Qt::MouseFocusReason);
                restore->click();
                Settle(w);
            }
        ClickEveryTab(w);
    }
    // The drive's last map buttons emptied the cycle, which Apply refuses: the maps go back in
    // so that the save runs.
    if (w && !w->ClosedByButtons() && w->TS_Maps && w->SpeedButton2) {
        ClickTab(w, w->PC->tabBar(), w->PC->indexOf(w->TS_Maps));
        if (w && Usable(w->SpeedButton2, w))
            w->SpeedButton2->click();
    }
    if (w && !w->ClosedByButtons())
        w->BApplyConf->click();
    dialogs.Answer = false;
    if (w && !w->ClosedByButtons())
        w->BClose->click();
}

// One drive of the mod's window with one bot program, opened as the main window's "Edit Mod
// Config" opens it (a child of the hidden main window, run modally, deleted when it returns).
void Drive(const QString& key, const QString& bot)
{
    const TModRow& registered = *ModTable::Find(key);
    TModTestEnv env(key, FolderOf(registered), bot);
    TAnswerEverything dialogs;
    TModRow& row = *ModTable::Find(key);
    Install(env, row, bot);
    LayModels(env, row);
    {
        std::unique_ptr<QDialog> probe(row.Hooks.CreateWindow(nullptr));
        auto* w = qobject_cast<TModWindow*>(probe.get());
        ASSERT_NE(w, nullptr);
        row.Window = w;
        w->FormActivate();
        LayMapsAndStore(*w);
    }
    row.Window = nullptr;
    dialogs.Clear();

    TFromMain from(env);
    if (bot.isEmpty()) {
        from.Main->FormActivate();
        QToolButton* button = from.Main->ModButton(key);
        ASSERT_TRUE(button && !button->isHidden()) << "the main window offers the mod";
        button->click();
    } else {
        ASSERT_TRUE(from.Pick(key, bot)) << "the main window offers the mod and its bot";
    }
    bool driven = false;
    bool closed = false;
    // The mod window runs in its own modal loop, where the drive starts once it is shown; the
    // modal windows the drive opens (the map's configuration editor ...) are painted and
    // cancelled.
    ModalRunner::Set([&](QDialog& dialog) {
        QPointer<TModWindow> w = qobject_cast<TModWindow*>(&dialog);
        if (!w) {
            dialog.show();
            (void)dialog.grab();
            dialog.hide();
            return int(QDialog::Rejected);
        }
        QTimer::singleShot(0, w, [&, w]() mutable {
            driven = true;
            DriveWindow(w, dialogs);
            closed = w && w->ClosedByButtons();
            // A window the drive could not close ends the loop all the same.
            if (w && !closed)
                w->done(QDialog::Rejected);
        });
        return dialog.exec();
    });
    struct TRunnerReset {
        ~TRunnerReset() { ModalRunner::Set({}); }
    } runnerReset;
    from.Main->SB_EditConfClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(driven);
    EXPECT_TRUE(closed) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(row.Window, nullptr);
}

class WindowDrive : public ::testing::TestWithParam<QString> {};

TEST_P(WindowDrive, EveryPageTabButtonAndChooserWithEachBotProgram)
{
    const TModRow* row = ModTable::Find(GetParam());
    ASSERT_NE(row, nullptr);
    QStringList bots;
    {
        // The Mods files lie in the program folder of an environment.
        TModTestEnv env(GetParam(), FolderOf(*row), QString());
        bots = OfferedBots(*ModTable::Find(GetParam()));
    }
    for (const QString& bot : std::as_const(bots)) {
        SCOPED_TRACE(bot.toStdString());
        Drive(GetParam(), bot);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMod, WindowDrive, ::testing::ValuesIn(RegisteredMods()), ModName);

} // namespace
