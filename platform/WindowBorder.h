#pragma once
// The border of a window: which title-bar buttons it offers and that its size is fixed. Qt's
// per-button hints reach the window manager as Motif hints, which most window managers honour;
// the ones that do not are given a window type they do honour (WindowBorder.cpp says which).
#include <Qt>

class QWidget;

namespace WindowBorder {

enum class TKind {
    MainWindow,     // single fixed border, system menu and minimise box only
    Dialog,         // dialog border without title-bar buttons ("Additional commands", "Game Directory")
    NoIcons,        // single border without border icons: closes only through its own buttons
    DialogWithMenu, // dialog border with the system menu: a close box only (the File Editor, message boxes)
    ToolWithMenu,   // single border with the system menu only, kept above its owner (the Preview)
    Borderless,     // no border at all (the About window)
};

// The Qt window flags of the kind (window type and title-bar hints).
Qt::WindowFlags Flags(TKind kind);

// Gives the window the flags of its kind and keeps what Qt cannot say alone: its size fixed
// (neither resized nor maximised), and on the window managers that draw minimise and maximise
// buttons on every ordinary window, a window type without them. Call it once, in the window's
// constructor, before the window is first shown.
void Apply(QWidget& window, TKind kind);

} // namespace WindowBorder
