/*
 * Paints a header band above whatever OnPaintBody draws: a set title runs from x 8 to 8 pixels
 * short of the right edge and is underlined at y kHeaderHeight.
 */
#include "history/full_screen_dialog.h"

CFullScreenDlg::CFullScreenDlg(const platform::DialogTemplate& dialogTemplate, const platform::CommandBar* commandBar)
    : Dialog(dialogTemplate, commandBar) {}

void CFullScreenDlg::SetHeaderTitle(std::u16string_view title) {
    m_strTitle = title;
    // The repaint shows the new title at once; an empty title makes it skip both the text and the
    // line.
    Invalidate();
}

platform::TextStyle CFullScreenDlg::HeaderStyle() {
    platform::TextStyle style;
    style.color = {0, 0, 156};
    style.pixelHeight = 11;
    style.bold = true;
    style.valign = platform::VAlign::Center;
    style.face = u"Tahoma";
    return style;
}

void CFullScreenDlg::OnPaint(platform::Painter& painter) {
    const int width = ClientSize().width;
    if (!m_strTitle.empty()) {
        painter.DrawText({8, 0, width - 8, kHeaderHeight}, m_strTitle, HeaderStyle());
        painter.DrawLine(0, kHeaderHeight, width - 1, kHeaderHeight, platform::kBlack, 1);
    }
    OnPaintBody(painter);
}
