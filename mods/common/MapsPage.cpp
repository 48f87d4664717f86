/*
 * Builds the Maps page of a mod window inside the given parent: two extended-selection lists, six
 * tool buttons that move maps between them or reorder the cycle, a randomize button, a comment
 * box, a bold label and an "Edit config" button that starts hidden. Each control is stored in the
 * window's member of the same name, given an object name and placed at fixed coordinates. Only
 * once every control exists are the signals wired to the window's click handlers. The comment box
 * filters its own text on every change, and both lists and the comment box also pass their events
 * to the window's event filter.
 */
#include "mods/common/ModWindow.h"

#include "core/UInit.h"
#include "core/UQOR.h"
#include "mods/common/ModLogic.h"
#include "mods/common/WindowParts.h"
#include "ui/ButtonWithColor.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolButton>

// The Maps page of every mod window: the available maps, the map cycle and its buttons, the map
// comment, the waypoint legend and "Edit config".

using namespace ModWindowParts;

namespace {

// Longest map comment kept; the textChanged handler cuts anything longer, so a pasted 300
// characters become the first 255.
constexpr int kMapCommentMax = 255;

} // namespace

// Creates every control before any connect call, since the connections at the end dereference all
// of them.
void TModWindow::BuildMapsPage(QWidget* p)
{
    Label84 = AddLabel(p, QStringLiteral("Label84"), QStringLiteral("Available Maps"), 8, 6, 200);
    MapDispo = new QListWidget(p);
    MapDispo->setObjectName(Prefixed(QStringLiteral("MapDispo")));
    // Extended selection lets Ctrl and Shift pick several maps at once for the ">" and "<"
    // buttons.
    MapDispo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MapDispo->setToolTip(QStringLiteral("Select the map(s) you want to play after the starting one"));
    MapDispo->setGeometry(8, 24, 210, 250);

    Label85 = AddLabel(p, QStringLiteral("Label85"), QStringLiteral("Play Maps"), 266, 6, 200);
    MapCycle = new QListWidget(p);
    MapCycle->setObjectName(Prefixed(QStringLiteral("MapCycle")));
    MapCycle->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MapCycle->setToolTip(QStringLiteral("List of maps you will play after the starting one"));
    MapCycle->setGeometry(266, 24, 210, 250);

    SpeedButton1 = SpeedButton(p, QStringLiteral("SpeedButton1"), QStringLiteral(">"),
                               QStringLiteral("Add selected map(s) to the map cycle list"), 228, 60);
    SpeedButton2 = SpeedButton(p, QStringLiteral("SpeedButton2"), QStringLiteral(">>"),
                               QStringLiteral("Add all available maps to the map cycle list"), 228, 92);
    SpeedButton3 = SpeedButton(p, QStringLiteral("SpeedButton3"), QStringLiteral("<"),
                               QStringLiteral("Remove selected map from the map cycle list"), 228, 150);
    SpeedButton4 = SpeedButton(p, QStringLiteral("SpeedButton4"), QStringLiteral("<<"),
                               QStringLiteral("Remove all maps from the map cycle list"), 228, 182);
    SpeedButton5 = SpeedButton(p, QStringLiteral("SpeedButton5"), QStringLiteral("\u25B2"),
                               QStringLiteral("Place the selected map upper in the list"), 486, 90);
    SpeedButton6 = SpeedButton(p, QStringLiteral("SpeedButton6"), QStringLiteral("\u25BC"),
                               QStringLiteral("Place the selected map lower in the list"), 486, 122);

    RandomMap = new QPushButton(QStringLiteral("Randomize Mapcycle"), p);
    RandomMap->setObjectName(Prefixed(QStringLiteral("RandomMap")));
    RandomMap->setGeometry(266, 282, 210, 25);
    // Not auto-default, so pressing Enter elsewhere on the page does not click it.
    RandomMap->setAutoDefault(false);

    MapCom = new QPlainTextEdit(p);
    MapCom->setObjectName(Prefixed(QStringLiteral("MapCom")));
    MapCom->setToolTip(QStringLiteral("Map comments"));
    MapCom->setGeometry(8, 282, 210, 84);
    // The window's eventFilter sees the comment box's events before the box does.
    MapCom->installEventFilter(this);

    MapLabel = AddLabel(p, Prefixed(QStringLiteral("MapLabel")), QString(), 482, 200, 89, 40);
    QFont bold = MapLabel->font();
    bold.setBold(true);
    MapLabel->setFont(bold);

    auto* edit = new TBitBtnWithColor(QStringLiteral("Edit config"), p);
    edit->SetColor(kBackgroundBGR);
    edit->setAutoDefault(false);
    BEditCfg = edit;
    BEditCfg->setObjectName(Prefixed(QStringLiteral("BEditCfg")));
    BEditCfg->setToolTip(QStringLiteral("Edit the configuration file for this map"));
    BEditCfg->setGeometry(486, 282, 80, 25);
    // Starts hidden; nothing in this function shows it.
    BEditCfg->hide();

    connect(MapDispo, &QListWidget::itemClicked, this, [this] { MapDispoClick(); });
    // currentRowChanged also fires while the list is filled from code; requiring LoadingDone == 1
    // and focus limits MapDispoClick to the user's own moves after loading.
    connect(MapDispo, &QListWidget::currentRowChanged, this, [this] {
        if (UInit::LoadingDone == 1 && MapDispo->hasFocus())
            MapDispoClick();
    });
    // A double click adds an available map to the cycle; on the cycle list it removes one.
    connect(MapDispo, &QListWidget::itemDoubleClicked, this, [this] { AddMapClick(); });
    connect(MapCycle, &QListWidget::itemDoubleClicked, this, [this] { DelMapClick(); });
    MapDispo->installEventFilter(this);
    MapCycle->installEventFilter(this);
    connect(SpeedButton1, &QToolButton::clicked, this, &TModWindow::AddMapClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TModWindow::AddAllMapsClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &TModWindow::DelMapClick);
    connect(SpeedButton4, &QToolButton::clicked, this, &TModWindow::DelAllMapsClick);
    connect(SpeedButton5, &QToolButton::clicked, this, &TModWindow::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TModWindow::SpeedButton6Click);
    connect(RandomMap, &QPushButton::clicked, this, &TModWindow::RandomMapClick);
    // Some mods show the button without giving it anything to do.
    if (m_logic.Traits().MapConfigOpens)
        connect(BEditCfg, &QPushButton::clicked, this, [this] { BEditCfgClick(); });

    // The comment key holds one line of at most 255 characters and "|" is refused; paste is
    // filtered the same way as typing.
    connect(MapCom, &QPlainTextEdit::textChanged, this, [this] {
        // The text is checked as a whole on each change, so a paste is handled the same way as one
        // typed key.
        const QString text = UQOR::MemoText(MapCom);
        QString clean = text;
        clean.remove(QLatin1Char('|'));
        if (clean.size() > kMapCommentMax)
            clean.truncate(kMapCommentMax);
        // Only a changed text is written back; the blocker keeps setPlainText from calling this
        // handler again, and the cursor is moved to the end because setPlainText resets it.
        // Example: "ab|c" becomes "abc".
        if (clean != text) {
            const QSignalBlocker block(MapCom);
            MapCom->setPlainText(clean);
            MapCom->moveCursor(QTextCursor::End);
        }
    });
}
