// The desktop window of one open dialog: the dialog's surface (its painting, its pen and
// its controls) with the command bar under it. Close, Escape and Enter go to the dialog.
#pragma once

#include <QColor>
#include <QDialog>
#include <QWidget>
#include <functional>

class QPainter;

namespace platform {
class Dialog;
}

namespace platform::qt {

// The focus ring's colour: a deep amber with a contrast of at least 3:1 (about 4:1) both
// with the dashboard's dark ground and with the white of the other dialogs.
inline const QColor kFocusRing{0xc8, 0x5a, 0x00};

// The dialog's own surface, at the whole-window scale: paints through OnPaint (and a ring
// around the control that has the focus) and turns mouse presses, moves and releases into
// pen events in the dialog's pixels.
class DialogSurface : public QWidget {
public:
    DialogSurface(Dialog& dialog, int scale, QWidget* parent);
    // Puts the focus ring over the controls made since; called once they all exist.
    void RaiseFocusRing();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool Live() const;
    QPoint ToDialog(QPointF position) const;
    Dialog& m_dialog;
    int m_scale;
    QWidget* m_focusRing;
};

class DialogWindow : public QDialog {
public:
    DialogWindow(Dialog& dialog, QWidget* parent);
    // Called after every change of the window's size (a resizable dialog's only).
    void SetResizedHook(std::function<void()> hook) { m_resized = std::move(hook); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    void accept() override {}

private:
    Dialog& m_dialog;
    std::function<void()> m_resized;
};

}  // namespace platform::qt
