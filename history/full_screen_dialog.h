// A dialog that draws a title header across its top: the title in bold dark blue on one
// line, 8 pixels in from the left and centred in a band 22 pixels high, with a black line
// under the band. What lies below the header is painted by OnPaintBody.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/dialog.h"

class CFullScreenDlg : public platform::Dialog {
public:
    static constexpr int kHeaderHeight = 22;

    explicit CFullScreenDlg(const platform::DialogTemplate& dialogTemplate,
                            const platform::CommandBar* commandBar = nullptr);

    // The header's title; the header shows no title and no line while it is empty.
    const std::u16string& HeaderTitle() const { return m_strTitle; }
    void SetHeaderTitle(std::u16string_view title);
    // The header's font: Tahoma, 11 pixels, bold, in red 0, green 0, blue 156.
    static platform::TextStyle HeaderStyle();

protected:
    void OnPaint(platform::Painter& painter) override;
    // Paints the body after the header; the base paints nothing.
    virtual void OnPaintBody(platform::Painter& /*painter*/) {}

    std::u16string m_strTitle;
};
