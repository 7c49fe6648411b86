// The desktop rendering under the offscreen platform: every control of a template becomes
// a widget at its scaled place, the program's changes and the user's input travel both
// ways, painting draws, and the close button answers as the template says.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QResource>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <cstring>
#include <functional>

#include "platform/qt/artwork.h"
#include "platform/qt/drawing_render.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_user_interface.h"
#include "platform/text.h"
#include "platform/ui/bitmaps.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_units.h"
#include "support/device_test.h"
#include "support/sample_template.h"

namespace {

using namespace platform;

// A dialog whose window, once shown, runs a check and then closes.
class CheckedDlg : public Dialog {
public:
    CheckedDlg(const DialogTemplate& t, const CommandBar* bar = nullptr) : Dialog(t, bar) {}
    std::function<void(CheckedDlg&)> init;
    std::function<void(CheckedDlg&)> paint;
    std::vector<int> commands;

protected:
    void OnInitDialog() override {
        if (init) init(*this);
    }
    void OnPaint(Painter& p) override {
        if (paint) paint(*this);
        if (FindControl(sample::kPlaceholder)) {
            const Rect r = ControlRect(sample::kPlaceholder);
            p.FillRect(r, Color{255, 0, 0});
            p.DrawBitmap(140, 0, 0);
        }
    }
    void OnCommand(int id) override { commands.push_back(id); }
    void OnPenDown(int x, int y) override { pens.push_back({x, y}); }
    void OnPenUp(int x, int y) override { pens.push_back({-x, -y}); }

public:
    std::vector<std::pair<int, int>> pens;
};

class QtDialogTest : public testing_support::DeviceFolderTest {
protected:
    void SetUp() override {
        DeviceFolderTest::SetUp();
        SetBitmapTable(sample::Bitmaps());
    }

    // Runs the dialog at the scale; `check` runs once its window is shown and may end it.
    int Run(Dialog& dialog, int scale, std::function<void(QWidget&)> check) {
        qt::QtUserInterface ui(scale);
        ui.SetShownHook([&](Dialog& shown, QWidget& window) {
            if (&shown != &dialog) return;
            QTimer::singleShot(0, &window, [&] {
                check(window);
                if (dialog.IsOpen() && !dialog.HasEnded()) dialog.EndDialog(IDOK);
            });
        });
        return dialog.DoModal();
    }

    static void Save(QWidget& window, const char* name) {
        QDir().mkpath(MOTRIX_SCREENSHOTS);
        window.grab().save(QStringLiteral(MOTRIX_SCREENSHOTS "/%1.png").arg(name));
    }
};

TEST_F(QtDialogTest, EveryControlIsAWidgetAtItsScaledPlace) {
    CheckedDlg dlg(sample::Template(), &sample::Bar());
    const int scale = 2;
    Run(dlg, scale, [&](QWidget& window) {
        for (const ControlState& c : dlg.Controls()) {
            if (c.Id() == kNoId) continue;
            auto* w = window.findChild<QWidget*>(QStringLiteral("control-%1").arg(c.Id()));
            if (c.Kind() == ControlKind::Placeholder) {
                EXPECT_EQ(w, nullptr) << c.Id();
                continue;
            }
            ASSERT_NE(w, nullptr) << c.Id();
            const Rect r = DialogUnitsToPixels(c.tmpl->Units());
            EXPECT_EQ(w->x(), r.x * scale) << c.Id();
            EXPECT_EQ(w->y(), r.y * scale) << c.Id();
            EXPECT_EQ(w->width(), r.width * scale) << c.Id();
            EXPECT_TRUE(w->isVisible()) << c.Id();
        }
        EXPECT_EQ(window.findChildren<QWidget*>(QRegularExpression("^control-")).size(),
                  static_cast<qsizetype>(dlg.Controls().size() - 1));  // all but the placeholder
        const Size client = dlg.ClientSize();
        auto* surface = window.findChild<QWidget*>("dialog-surface");
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->size(), QSize(client.width * scale, client.height * scale));
        // The command bar sits under the surface, across the whole width.
        auto* bar = window.findChild<QWidget*>("command-bar");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->y(), surface->height());
        EXPECT_NE(window.findChild<QToolButton*>("command-32779"), nullptr);
        Save(window, "sample");
    });
}

TEST_F(QtDialogTest, ProgramChangesReachTheWidgets) {
    CheckedDlg dlg(sample::Template());
    dlg.init = [](CheckedDlg& d) {
        d.SetText(sample::kName, u"PLATE");
        d.Combo(sample::kChooser).Add(u"2001 Ford - ABC");
        d.Combo(sample::kChooser).Add(u"1999 Honda - XYZ");
        d.Combo(sample::kChooser).SetCurSel(1);
        ListView list = d.List(sample::kList);
        list.InsertColumn(0, u"Type", 60);
        list.AddRow(u"Fuel");
        list.AddRow(u"Oil Change");
        list.SetRowColors(1, kBlack, Color{179, 242, 179});
        d.Enable(sample::kYear, false);
        d.SetColors(sample::kLabel, Color{228, 232, 236});
    };
    Run(dlg, 1, [&](QWidget& window) {
        EXPECT_EQ(window.findChild<QLineEdit*>("control-101")->text(), "PLATE");
        auto* combo = window.findChild<QComboBox*>("control-105");
        EXPECT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->currentText(), "1999 Honda - XYZ");
        auto* list = window.findChild<QTreeView*>("control-109");
        QApplication::processEvents();  // the appended rows reach the view together
        ASSERT_EQ(list->model()->rowCount(), 2);
        EXPECT_EQ(list->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(179, 242, 179));
        EXPECT_FALSE(window.findChild<QWidget*>("control-102")->isEnabled());
        EXPECT_EQ(window.findChild<QWidget*>("control-100")->palette().color(QPalette::WindowText),
                  QColor(228, 232, 236));
        // Later changes too.
        dlg.List(sample::kList).DeleteRow(0);
        EXPECT_EQ(list->model()->rowCount(), 1);
        EXPECT_EQ(list->model()->index(0, 0).data().toString(), "Oil Change");
    });
}

TEST_F(QtDialogTest, TypingAndClicksReachTheModel) {
    CheckedDlg dlg(sample::Template());
    Run(dlg, 1, [&](QWidget& window) {
        auto* name = window.findChild<QLineEdit*>("control-101");
        name->setFocus();
        QTest::keyClicks(name, "abc defghijkl");
        EXPECT_EQ(dlg.GetText(sample::kName), u"ABC DEFGHI");  // upper case, ten at most
        auto* year = window.findChild<QLineEdit*>("control-102");
        QTest::keyClicks(year, "2x0-05");
        EXPECT_EQ(dlg.GetText(sample::kYear), u"2005");
        auto* notes = window.findChild<QWidget*>("control-103");
        notes->setFocus();
        QTest::keyClicks(notes, "one");
        QTest::keyClick(notes, Qt::Key_Return);  // wants Enter: a line break, kept as the handheld's
        QTest::keyClicks(notes, "two three four five six");
        EXPECT_EQ(dlg.GetText(sample::kNotes), u"one\r\ntwo three four ");  // twenty at most, the break counting two
        QTest::mouseClick(window.findChild<QWidget*>("control-113"), Qt::LeftButton);
        EXPECT_EQ(dlg.GetRadio(sample::kMiles), 1);
        QTest::mouseClick(window.findChild<QWidget*>("control-118"), Qt::LeftButton);
        EXPECT_EQ(dlg.commands, (std::vector<int>{sample::kKilometers, sample::kMore}));
        // The program sends the user back to a field (a failed check): its text is selected.
        dlg.SetFocus(sample::kName);
        EXPECT_EQ(window.focusWidget(), name);
        EXPECT_EQ(name->selectedText(), "ABC DEFGHI");
    });
}

TEST_F(QtDialogTest, PenEventsComeInTheDialogsPixels) {
    CheckedDlg dlg(sample::Template());
    const int scale = 3;
    Run(dlg, scale, [&](QWidget& window) {
        auto* surface = window.findChild<QWidget*>("dialog-surface");
        // Between the controls, on the dialog's own surface.
        QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(200 * scale + 2, 24 * scale + 1));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(201 * scale, 25 * scale));
        EXPECT_EQ(dlg.pens, (std::vector<std::pair<int, int>>{{200, 24}, {-201, -25}}));
    });
}

TEST_F(QtDialogTest, PaintingDrawsAtTheScale) {
    CheckedDlg dlg(sample::Template());
    const int scale = 3;
    Run(dlg, scale, [&](QWidget& window) {
        const QImage image = window.grab().toImage();
        const Rect r = dlg.ControlRect(sample::kPlaceholder);
        // The placeholder is hidden, so the red fill shows through at its scaled place.
        EXPECT_EQ(image.pixelColor((r.x + r.width / 2) * scale, (r.y + r.height / 2) * scale), QColor(255, 0, 0));
        // Bitmap 140, a light digit on a dark drum, covers 14 by 20 pixels from the corner.
        const QColor drum = image.pixelColor(1 * scale, 10 * scale);
        EXPECT_LT(drum.lightness(), 128);
        EXPECT_EQ(image.pixelColor(30 * scale, 2 * scale), QColor(Qt::white));
        // A picture control paints its drawing in its own place, away from the window's corner.
        const Rect picture = DialogUnitsToPixels(Rect{36, 108, 27, 25});
        const QImage shown =
            image.copy(picture.x * scale, picture.y * scale, picture.width * scale, picture.height * scale);
        const QImage drawing = qt::Artwork::Pixmap(153, qt::Artwork::SizeOf(153), scale).toImage();
        int drawn = 0;
        for (int y = 0; y < drawing.height(); ++y)
            for (int x = 0; x < drawing.width(); ++x)
                if (qAlpha(drawing.pixel(x, y)) == 255) drawn += shown.pixel(x, y) == drawing.pixel(x, y);
        EXPECT_GT(drawn, drawing.width() * drawing.height() / 4);
    });
}

// A drawing painted at its own size, at a whole scale and on a device pixel, comes from a
// picture kept for that scale: it must look as the drawing rendered in place does, and the
// same at every paint.
TEST_F(QtDialogTest, AKeptDrawingLooksAsTheDrawingRenderedInPlace) {
    // A drum digit, and the program's icon, whose rounded corners let the ground show through.
    for (const int bitmap : {140, 103})
        for (int scale : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "bitmap " << bitmap << " at scale " << scale);
            const QSize size = qt::Artwork::SizeOf(bitmap);
            QSvgRenderer inPlace(QStringLiteral(":/art/%1.svg").arg(QString::fromStdString(BitmapArtName(bitmap))));
            ASSERT_TRUE(inPlace.isValid());
            const QRectF target(QPointF(2, 3), QSizeF(size));
            auto paint = [&](const std::function<void(QPainter&)>& draw) {
                QImage image((size + QSize(4, 6)) * scale, QImage::Format_ARGB32_Premultiplied);
                image.fill(QColor(40, 120, 200));
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.scale(scale, scale);
                draw(painter);
                return image;
            };
            const QImage kept = paint([&](QPainter& p) { qt::Artwork::Draw(p, bitmap, target); });
            EXPECT_EQ(paint([&](QPainter& p) { qt::Artwork::Draw(p, bitmap, target); }), kept);
            const QImage rendered = paint([&](QPainter& p) { inPlace.render(&p, target); });
            int worst = 0;
            for (int y = 0; y < kept.height(); ++y)
                for (int x = 0; x < kept.width(); ++x) {
                    const QRgb a = kept.pixel(x, y), b = rendered.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
                }
            EXPECT_LE(worst, 2);
            // A device with a pixel ratio of its own (a high-density screen) shows the same pixels.
            QImage dense((size + QSize(4, 6)) * scale, QImage::Format_ARGB32_Premultiplied);
            dense.setDevicePixelRatio(scale);
            dense.fill(QColor(40, 120, 200));
            {
                QPainter painter(&dense);
                painter.setRenderHint(QPainter::Antialiasing);
                qt::Artwork::Draw(painter, bitmap, target);
            }
            dense.setDevicePixelRatio(1);
            EXPECT_EQ(dense, kept);
            // A pixmap at the drawing's own size is the drawing rendered at the scale.
            EXPECT_EQ(qt::Artwork::Pixmap(bitmap, size, scale).toImage(), qt::RenderDrawing(inPlace, size * scale));
        }
}

// The pictures the build prepares are the drawings as the program renders them: every drawing
// at every prepared scale, byte for byte, stored so that they are used in place.
TEST(PreparedArtTest, EveryDrawingIsPreparedAsTheProgramRendersIt) {
    const QStringList drawings = QDir(QStringLiteral(":/art")).entryList({QStringLiteral("*.svg")});
    ASSERT_FALSE(drawings.isEmpty());
    for (const QString& file : drawings)
        for (const int scale : {1, 2}) {
            SCOPED_TRACE(testing::Message() << file.toStdString() << " at scale " << scale);
            QSvgRenderer renderer(QStringLiteral(":/art/") + file);
            const QImage expected = qt::RenderDrawing(renderer, renderer.defaultSize() * scale);
            const QResource prepared(QStringLiteral(":/art/") +
                                     qt::PreparedPictureName(QFileInfo(file).completeBaseName(), scale));
            ASSERT_TRUE(prepared.isValid());
            EXPECT_EQ(prepared.compressionAlgorithm(), QResource::NoCompression);
            ASSERT_EQ(prepared.size(), expected.sizeInBytes());
            EXPECT_EQ(std::memcmp(prepared.data(), expected.constBits(), expected.sizeInBytes()), 0);
        }
}

// A figure too long for its area is written smaller and whole, and at the dialog font's size
// again once a shorter one is set; figures set before the window shows are fitted as it shows.
// Faces differ in width, so the figure is made from the face in use: the shortest run of
// digits wider than the narrow area at the full size, which the wide area still holds.
TEST_F(QtDialogTest, AFigureTooLongForItsAreaIsWrittenSmaller) {
    enum { kNarrow = 501, kWide = 502 };
    static const DialogTemplate figures{.id = 9103,
                                        .title = u"Figures",
                                        .cx = 120,
                                        .cy = 30,
                                        .controls = {{kNarrow, ControlKind::Static, u"0", 2, 2, 24, 10, kAlignRight},
                                                     {kWide, ControlKind::Static, u"0", 2, 14, 110, 10, kAlignRight}}};
    const int scale = 2;
    const QFontMetrics fullMetrics(qt::DialogFont(scale));
    const int narrowWidth = DialogUnitsToPixelsX(24) * scale;
    QString figure = QStringLiteral("1952.6");
    while (fullMetrics.horizontalAdvance(figure) <= narrowWidth) figure.prepend(QChar(u'3'));
    ASSERT_LE(fullMetrics.horizontalAdvance(figure), DialogUnitsToPixelsX(110) * scale);
    const std::u16string text = qt::FromQString(figure);

    CheckedDlg dlg(figures);
    dlg.init = [&](CheckedDlg& d) {
        d.SetText(kNarrow, text);
        d.SetText(kWide, text);
    };
    Run(dlg, scale, [&](QWidget& window) {
        auto* narrow = window.findChild<QLabel*>(QStringLiteral("control-%1").arg(kNarrow));
        auto* wide = window.findChild<QLabel*>(QStringLiteral("control-%1").arg(kWide));
        ASSERT_NE(narrow, nullptr);
        ASSERT_NE(wide, nullptr);
        ASSERT_EQ(narrow->width(), narrowWidth);
        const int full = qt::DialogFont(scale).pixelSize();
        EXPECT_EQ(wide->font().pixelSize(), full);
        EXPECT_LT(narrow->font().pixelSize(), full);
        EXPECT_LE(QFontMetrics(narrow->font()).horizontalAdvance(narrow->text()), narrow->width());
        dlg.SetText(kNarrow, u"12.5");
        EXPECT_EQ(narrow->font().pixelSize(), full);
    });
}

TEST_F(QtDialogTest, CloseButtonIsCancelOrTheDashboardsOk) {
    static const DialogTemplate dashboard{
        .id = 9102, .title = u"Dashboard", .cx = 60, .cy = 40, .controls = {}, .close = CloseAction::Ok};
    CheckedDlg ok(dashboard);
    EXPECT_EQ(Run(ok, 1, [](QWidget& window) { window.close(); }), IDOK);
    CheckedDlg cancel(sample::NestedTemplate());
    EXPECT_EQ(Run(cancel, 1, [](QWidget& window) { window.close(); }), IDCANCEL);
    EXPECT_FALSE(cancel.IsOpen());
}

// One look for every box: the text exactly, the icon asked for at the scale, the text off
// the frame, and the default button the call names (No for a question whose Yes destroys).
TEST_F(QtDialogTest, MessageBoxesShowTheExactTextIconAndDefaultButton) {
    const int scale = 2;
    qt::QtUserInterface ui(scale);
    struct Case {
        unsigned type;
        QMessageBox::StandardButton shownDefault;
        bool icon;
        QMessageBox::StandardButton press;
        int answer;
    };
    const Case cases[] = {
        {MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, QMessageBox::No, true, QMessageBox::Yes, IDYES},
        {MB_YESNO | MB_ICONEXCLAMATION, QMessageBox::Yes, true, QMessageBox::No, IDNO},
        {MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2, QMessageBox::Cancel, true, QMessageBox::Ok, IDOK},
        {MB_OK, QMessageBox::Ok, false, QMessageBox::Ok, IDOK},
    };
    const QString text = "DELETE THIS VEHICLE?\n2001 Ford - ABC\nARE YOU SURE?";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), text);
            EXPECT_EQ(box->defaultButton(), box->button(c.shownDefault));
            EXPECT_EQ(box->iconPixmap().isNull(), !c.icon);
            if (c.icon) {
                EXPECT_EQ(box->iconPixmap().size(), QSize(32, 32) * scale);
            }
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(label, nullptr);
            const QRect shown = label->geometry();
            EXPECT_GE(shown.top(), 8 * scale);
            EXPECT_LE(shown.right(), box->width() - 8 * scale);
            box->button(c.press)->click();
        });
        EXPECT_EQ(MessageBox(platform::qt::FromQString(text), u"Motrix", c.type), c.answer);
    }
}

// The focused control's text is selected when a dialog opens, so typing replaces it.
TEST_F(QtDialogTest, TheTextOfTheFocusedControlIsSelectedAtOpening) {
    CheckedDlg dlg(sample::Template());
    dlg.init = [](CheckedDlg& d) { d.SetText(sample::kName, u"0"); };
    Run(dlg, 1, [&](QWidget& window) {
        auto* name = window.findChild<QLineEdit*>("control-101");
        EXPECT_EQ(window.focusWidget(), name);
        EXPECT_EQ(name->selectedText(), "0");
        QTest::keyClicks(name, "2004");
        EXPECT_EQ(dlg.GetText(sample::kName), u"2004");
    });
}

// A limit refuses typing only: a longer text the program shows stays whole, and can be
// shortened but not lengthened.
TEST_F(QtDialogTest, ALongerStoredTextIsShownWhole) {
    CheckedDlg dlg(sample::Template());
    dlg.init = [](CheckedDlg& d) { d.SetText(sample::kName, u"ABCDEFGHIJKLMN"); };  // the limit is 10
    Run(dlg, 1, [&](QWidget& window) {
        auto* name = window.findChild<QLineEdit*>("control-101");
        EXPECT_EQ(name->text(), "ABCDEFGHIJKLMN");
        name->setFocus();
        name->end(false);
        QTest::keyClick(name, Qt::Key_X);
        EXPECT_EQ(name->text(), "ABCDEFGHIJKLMN");
        EXPECT_EQ(dlg.GetText(sample::kName), u"ABCDEFGHIJKLMN");
        QTest::keyClick(name, Qt::Key_Backspace);
        EXPECT_EQ(dlg.GetText(sample::kName), u"ABCDEFGHIJKLM");
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClick(name, Qt::Key_Backspace);  // ten: at the limit
        QTest::keyClick(name, Qt::Key_Z);
        EXPECT_EQ(dlg.GetText(sample::kName), u"ABCDEFGHIJ");
    });
}

// Tab and Shift+Tab leave a date picker like any other control; arrows and a typed
// separator move between its parts.
TEST_F(QtDialogTest, TabLeavesADatePicker) {
    CheckedDlg dlg(sample::Template());
    dlg.init = [](CheckedDlg& d) { d.Date(sample::kDate).Set(1109678400); };  // 1 March 2005
    Run(dlg, 1, [&](QWidget& window) {
        auto* date = window.findChild<QDateEdit*>("control-107");
        ASSERT_NE(date, nullptr);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        dlg.SetFocus(sample::kDate);
        ASSERT_TRUE(date->hasFocus());
        date->setCurrentSectionIndex(0);
        QTest::keyClick(date, Qt::Key_Tab);
        EXPECT_EQ(dlg.Focus(), sample::kLongDatePicker);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(dlg.Focus(), sample::kDate);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_NE(dlg.Focus(), sample::kDate);
        dlg.SetFocus(sample::kDate);
        // The parts: a typed separator moves on to the next one.
        date->setCurrentSectionIndex(0);
        QTest::keyClicks(date, "/");
        EXPECT_EQ(date->currentSection(), QDateTimeEdit::DaySection);
        QTest::keyClicks(date, "7");
        QTest::keyClick(date, Qt::Key_Tab);
        EXPECT_NE(dlg.Focus(), sample::kDate);
        EXPECT_EQ(date->date(), QDate(2005, 3, 7));
        EXPECT_EQ(dlg.Date(sample::kDate).Get(), 1110196800);  // 7 March 2005, at noon as before
    });
}

}  // namespace
