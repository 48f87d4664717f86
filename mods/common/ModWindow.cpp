#include "mods/common/ModWindow.h"

#include "core/ModTable.h"
#include "core/UInit.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModLogic.h"
#include "mods/common/ModWriters.h"
#include "platform/WindowBorder.h"
#include "ui/NumberEdit.h"
#include "platform/Dialogs.h"
#include "mods/common/WindowParts.h"
#include "platform/FileSys.h"
#include "ui/ButtonWithColor.h"

#include <QCloseEvent>
#include <QFont>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

// The window frame: construction, the pages in their order, the four buttons, the template
// controls under the mod's names, and the events (activation, Esc, the close button, the keys of
// the lists and memos). The pages are built in MapsPage.cpp, BotsPage.cpp and ChatPage.cpp, the
// controls in ControlBuilders.cpp; the handlers are in ModWindowHandlers.cpp and the view the
// logic works through in ModWindowView.cpp.

using namespace ModWindowParts;

TModWindow::TModWindow(TModLogic& logic, QWidget* owner)
    : QDialog(owner), TControlBuilders(*this, *this, logic.Traits()), m_logic(logic)
{
    // FormCreate: a new window loads everything again at its first activation.
    TModLogic::TState& st = m_logic.State;
    st.ActivationFlag = QStringLiteral("N");
    st.Modified = 0;
    st.ModMapsDir = FileSys::JoinPath(m_logic.ModDir(), QStringLiteral("maps"));
    st.ModModelsDir = FileSys::JoinPath(m_logic.ModDir(), QStringLiteral("models\\player"));
    if (m_logic.Traits().ValveMaps)
        st.ModMapsDir = UInit::ValveMapsDir;
    m_logic.SetView(this);
    m_logic.SetForm(this);
    if (TModRow* row = m_logic.Row())
        row->Window = this;
}

TModWindow::~TModWindow()
{
    if (m_logic.Form() == this) {
        m_logic.SetView(nullptr);
        m_logic.SetForm(nullptr);
    }
}

QWidget* TModWindow::ControlWidget(const QString& objectName) const
{
    if (const auto it = m_controls.constFind(objectName);
        it != m_controls.cend() && *it && (*it)->objectName() == objectName)
        return *it;
    QWidget* control = findChild<QWidget*>(objectName);
    if (control)
        m_controls.insert(objectName, control);
    return control;
}

void TModWindow::BuildWindow()
{
    if (m_built)
        return;
    m_built = true;
    const TModTraits& traits = m_logic.Traits();

    setObjectName(QStringLiteral("TF") + traits.Key);
    setWindowTitle(traits.Title);
    // Single border, no title-bar buttons: the window closes through its own buttons (a window
    // manager's close box, where it insists on one, reaches closeEvent, which does what Exit does).
    WindowBorder::Apply(*this, WindowBorder::TKind::NoIcons);
    setFixedSize(577, 441);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Background());
    setPalette(pal);
    setAutoFillBackground(true);

    PC = new QTabWidget(this);
    PC->setObjectName(traits.PageControl.isEmpty() ? QStringLiteral("PC_") + traits.Key
                                                 : traits.PageControl);
    PC->setGeometry(0, 0, 577, 400);

    DeclareTemplateControl(PC);

    auto page = [this](const QString& name, const QString& caption) {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("TS_") + Prefixed(name));
        w->setAutoFillBackground(true);
        w->setPalette(palette());
        PC->addTab(w, caption);
        DeclareTemplateControl(w);
        return w;
    };
    // Each common page takes the mod's names as soon as the template has built it, so the mod's
    // own building (and BuildExtraPages) finds its controls under those names.
    if (traits.HasGamePage) {
        TS_Game = page(QStringLiteral("Game"), QStringLiteral("Game"));
        BuildGamePage(TS_Game);
    }
    if (traits.HasMapsPage) {
        TS_Maps = page(QStringLiteral("Maps"), QStringLiteral("Maps"));
        BuildMapsPage(TS_Maps);
        DeclareTemplateControls(TS_Maps);
    }
    if (traits.HasBotsPage) {
        TS_Bots = page(QStringLiteral("Bots"), QStringLiteral("Bots"));
        BuildBotsPage(TS_Bots);
        DeclareTemplateControls(TS_Bots);
    }
    if (traits.HasChatPage) {
        TS_Chat = page(QStringLiteral("Chat"), QStringLiteral("Chat"));
        BuildChatPage(TS_Chat);
        DeclareTemplateControls(TS_Chat);
    }
    BuildExtraPages(PC);
    BuildButtons();
    for (QWidget* button : std::initializer_list<QWidget*>{BClose, BRestoreDef, BRestoreConf, BApplyConf})
        DeclareTemplateControl(button);
    const QVector<TTemplateControl>& declared = traits.TemplateControls;
    for (int i = 0; i < declared.size(); ++i)
        if (i >= m_templateRowTaken.size() || !m_templateRowTaken[i])
            m_unmatched << QString::fromUtf8(declared[i].Name) + QStringLiteral(": no such control");
    // A fault of the mod's table, not of the user's files: the developer sees it at once.
    if (!m_unmatched.isEmpty())
        qWarning("%s: template controls not declared: %s", qPrintable(objectName()),
                 qPrintable(m_unmatched.join(QStringLiteral("; "))));
    // Tab (and Ctrl+Tab) leaves every memo of the window instead of writing a TAB into it.
    for (QPlainTextEdit* memo : findChildren<QPlainTextEdit*>()) {
        memo->setTabChangesFocus(true);
        memo->installEventFilter(this);
    }
}

void TModWindow::BuildButtons()
{
    const TModTraits& traits = m_logic.Traits();
    auto button = [this](const QString& name, const QString& caption, int x, int w) {
        auto* b = new TBitBtnWithColor(caption, this);
        b->setObjectName(name);
        b->SetColor(kBackgroundBGR);
        b->setGeometry(x, 407, w, 30);
        b->setAutoDefault(false);
        return b;
    };
    BClose = button(QStringLiteral("BClose"), QStringLiteral("Exit ") + traits.ShortName, 16, 103);
    BRestoreDef = button(QStringLiteral("BRestoreDef"), QStringLiteral("Restore Default"), 147, 117);
    BRestoreConf = button(QStringLiteral("BRestoreConf"), QStringLiteral("Restore Config"), 288, 117);
    BApplyConf = button(QStringLiteral("BApplyConf"), QStringLiteral("Apply Config"), 434, 117);
    connect(BClose, &QPushButton::clicked, this, &TModWindow::BCloseClick);
    connect(BRestoreDef, &QPushButton::clicked, this, &TModWindow::BRestoreDefClick);
    connect(BRestoreConf, &QPushButton::clicked, this, &TModWindow::BRestoreConfClick);
    connect(BApplyConf, &QPushButton::clicked, this, &TModWindow::BApplyConfClick);
}

// ---- Extension points: the template has nothing of its own there. ----

void TModWindow::BuildGamePage(QWidget*) {}
void TModWindow::BuildExtraPages(QTabWidget*) {}
void TModWindow::BeforeActivation() {}
void TModWindow::AfterBotSection(const TIniFile&, const QString&) {}

// ---- Events ----

bool TModWindow::event(QEvent* e)
{
    const bool result = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TModWindow::reject()
{
    // Esc does what Exit does.
    BCloseClick();
}

void TModWindow::closeEvent(QCloseEvent* e)
{
    if (m_closing) {
        e->accept();
        return;
    }
    // The window manager's close button: Exit decides (it may keep the window open).
    e->ignore();
    BCloseClick();
}

bool TModWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == MapDispo && enter) {
            AddMapClick();
            return true;
        }
        if (watched == MapCycle && key->key() == Qt::Key_Delete) {
            DelMapClick();
            return true;
        }
        if (watched == ListBot && key->key() == Qt::Key_Delete) {
            m_logic.DeleteBots();
            return true;
        }
        // The model is chosen from the list only: typed characters do not search it.
        if (watched == botmodel && !key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
        if (watched == MapCom && key->text().contains(QLatin1Char('|')))
            return true;
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            if (qobject_cast<QPlainTextEdit*>(watched)) {
                focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
                return true;
            }
        }
        if (watched == Selectchat && (key->key() == Qt::Key_F4 ||
                                      (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))))
            SelectchatDropDown();
    } else if (e->type() == QEvent::FocusOut && watched == MapCom) {
        MapComExit();
    } else if (e->type() == QEvent::MouseButtonPress && watched == Selectchat) {
        SelectchatDropDown();
    }
    return QDialog::eventFilter(watched, e);
}
