#include "platform/qt/dialog_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

#include "platform/qt/qt_painter.h"
#include "platform/ui/dialog.h"

namespace platform::qt {

namespace {

// A ring around the control that has the keyboard focus, drawn over the dialog's controls:
// the style marks the focus inside some controls only, and faintly, which cannot be seen on
// a dark ground such as the dashboard's. Around the control where there is room, otherwise
// (a control along the window's edge, such as the file browser's tree) along its edge.
class FocusRing : public QWidget {
public:
    FocusRing(int scale, QWidget* surface) : QWidget(surface), m_scale(scale) {
        setObjectName(QStringLiteral("focus-ring"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QWidget* focused = QApplication::focusWidget();
        while (focused && focused->parentWidget() != parentWidget()) focused = focused->parentWidget();
        if (!focused || focused == this || !focused->isVisible() || !window()->isActiveWindow()) return;
        const qreal width = 2.0 * m_scale;
        const qreal reach = m_scale + width / 2;
        const QRectF inside = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
        const QRectF ring = QRectF(focused->geometry()).adjusted(-reach, -reach, reach, reach).intersected(inside);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kFocusRing, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(ring, 2.0 * m_scale, 2.0 * m_scale);
    }

private:
    int m_scale;
};

}  // namespace

DialogSurface::DialogSurface(Dialog& dialog, int scale, QWidget* parent)
    : QWidget(parent), m_dialog(dialog), m_scale(scale) {
    setObjectName(QStringLiteral("dialog-surface"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    m_focusRing = new FocusRing(scale, this);
}

// The dialog pixel under a window position: the whole scaled pixel it falls in.
QPoint DialogSurface::ToDialog(QPointF position) const {
    return QPoint(static_cast<int>(std::floor(position.x() / m_scale)),
                  static_cast<int>(std::floor(position.y() / m_scale)));
}

bool DialogSurface::Live() const { return m_dialog.IsOpen() && !m_dialog.HasEnded(); }

void DialogSurface::paintEvent(QPaintEvent*) {
    if (!m_dialog.IsOpen()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.save();
    painter.scale(m_scale, m_scale);
    QtPainter p(painter);
    m_dialog.Paint(p);
    painter.restore();
}

void DialogSurface::RaiseFocusRing() { m_focusRing->raise(); }

void DialogSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_focusRing->setGeometry(rect());
}

void DialogSurface::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !Live()) return;
    const QPoint at = ToDialog(event->position());
    m_dialog.UserPenDown(at.x(), at.y());
}

void DialogSurface::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || !Live()) return;
    const QPoint at = ToDialog(event->position());
    m_dialog.UserPenMove(at.x(), at.y());
}

void DialogSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !Live()) return;
    const QPoint at = ToDialog(event->position());
    m_dialog.UserPenUp(at.x(), at.y());
}

DialogWindow::DialogWindow(Dialog& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
}

void DialogWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (m_resized) m_resized();
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The window goes only when the dialog ends; the close button is the dialog's to answer.
    event->ignore();
    if (m_dialog.IsOpen() && !m_dialog.HasEnded()) m_dialog.UserClose();
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    if (!m_dialog.IsOpen() || m_dialog.HasEnded()) return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_dialog.UserEnter();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        m_dialog.UserEscape();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogWindow::reject() {
    if (m_dialog.IsOpen() && !m_dialog.HasEnded()) m_dialog.UserEscape();
}

}  // namespace platform::qt
