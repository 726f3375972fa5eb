// The path-ellipsis label: its DrawTextA flags, its property rules, and what it
// really draws, compared with the platform's own text drawing.
#include "e2e/driver/input.h"
#include "support/render.h"
#include "ui/enh_label.h"
#include "ui/warn.h"
#include "winkit/application.h"
#include "winkit/form.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::Pixels;
using winkit::TextAlignment;

constexpr winkit::FormDesign kFormDesign{"KestrelLabelTestForm", "labels", WS_POPUP, 0, 420, 60,
                                         RGB(255, 255, 255), false};
constexpr winkit::FontDesign kFieldFont{"Tahoma", -12, false, DEFAULT_CHARSET};

// Builds the design of one 200-wide path label at (10,10) named "label", the name LabelForm::Label
// looks up; options carries flags such as coNoAccelChar, and height defaults to 14.
winkit::ControlDesign Row(unsigned options, int height = 14) {
    return {winkit::ControlKind::PathLabel, "label", 10, 10, 200, height, "", kFieldFont, 1, options};
}

// A form with one real TLabel95 window on it, of fixed size with path ellipsis as in the dialog.
class LabelForm : public winkit::Form {
public:
    // Controls are added before Create so the label window exists once the constructor returns;
    // each control is made through MakeControl below.
    explicit LabelForm(const winkit::ControlDesign& row) : Form(kFormDesign) {
        AddControls({&row, 1});
        Create();
    }
    // Assumes the control named "label" exists and is a TLabel95, which holds because MakeControl
    // makes every control of this form as one.
    TLabel95& Label() { return *static_cast<TLabel95*>(FindControl("label")); }

protected:
    // Every label this form makes starts with path ellipsis, as the dialog's fields do; a test may
    // still change it afterwards.
    std::unique_ptr<winkit::Control> MakeControl(const winkit::ControlDesign& design) override {
        auto label = std::make_unique<TLabel95>(design);
        label->SetShowEllipses(esPath);
        return label;
    }
};

// One row of the flag table: the five property settings and the values PaintFlags and TextFlags
// must give for them.
struct FlagCase {
    TextAlignment alignment;
    TVerticalAlignment vertical;
    bool wordWrap;
    TEllipsesStyle ellipses;
    bool showAccelChar;
    std::uint16_t paintFlags;
    std::uint16_t drawFlags;
};

TEST(TLabel95Flags, FollowTheTablesForEverySetting) {
    // In each row with accelerators shown the two values match; with them off, TextFlags adds
    // 0x0800 to the paint flags, so 0x4040 becomes 0x4840 and 0x8066 becomes 0x8866.
    const FlagCase cases[] = {
        {TextAlignment::taLeftJustify, vaTop, false, esNone, true, 0x0040, 0x0040},
        {TextAlignment::taRightJustify, vaTop, false, esNone, true, 0x0042, 0x0042},
        {TextAlignment::taCenter, vaTop, false, esNone, true, 0x0041, 0x0041},
        {TextAlignment::taLeftJustify, vaCenter, false, esNone, true, 0x0064, 0x0064},
        {TextAlignment::taLeftJustify, vaBottom, true, esNone, true, 0x0078, 0x0078},
        {TextAlignment::taLeftJustify, vaTop, true, esEnd, true, 0x8050, 0x8050},
        {TextAlignment::taLeftJustify, vaTop, false, esPath, false, 0x4040, 0x4840},  // the dialog's fields
        {TextAlignment::taCenter, vaBottom, true, esPath, false, 0x4079, 0x4879},
        {TextAlignment::taRightJustify, vaCenter, false, esEnd, false, 0x8066, 0x8866},
    };
    for (const FlagCase& c : cases) {
        // A fresh label per row, so no setting carries over from the previous row.
        TLabel95 label(Row(0));
        label.SetAlignment(c.alignment);
        label.SetVerticalAlignment(c.vertical);
        label.SetWordWrap(c.wordWrap);
        label.SetShowEllipses(c.ellipses);
        label.SetShowAccelChar(c.showAccelChar);
        SCOPED_TRACE(testing::Message() << "alignment " << static_cast<int>(c.alignment) << ", vertical "
                                        << int{c.vertical} << ", wrap " << c.wordWrap << ", ellipses "
                                        << int{c.ellipses} << ", accel " << c.showAccelChar);
        EXPECT_EQ(label.PaintFlags(), c.paintFlags);
        // TextFlags takes the paint flags as its input, so this checks the conversion applied on
        // top of them.
        EXPECT_EQ(label.TextFlags(label.PaintFlags()), c.drawFlags);
    }
}

TEST(TLabel95Flags, DialogFieldsDrawWith0x4840) {
    // The application is initialized before the dialog is built; each of the four path fields must
    // draw with the same flags and must not size itself to its text.
    winkit::App().Initialize();
    TfWarn dialog;
    for (TLabel95* field : {dialog.lRasp, dialog.lAddr, dialog.lName, dialog.lObj}) {
        SCOPED_TRACE(field->Name());
        EXPECT_EQ(field->TextFlags(field->PaintFlags()), 0x4840);
        EXPECT_FALSE(field->AutoSize());
    }
}

struct AutoSizeCase {
    const char* name;
    std::vector<TEllipsesStyle> writes;
    bool autoSizeAfter;
};

TEST(TLabel95ShowEllipses, SwitchesAutoSizeOffForEllipsesOnly) {
    // Each case starts from a new label, which begins with AutoSize on; any ellipsis style turns
    // it off, esNone alone leaves it on, and writing esNone after esPath does not turn it back on.
    const AutoSizeCase cases[] = {
        {"esEnd", {esEnd}, false},
        {"esPath", {esPath}, false},
        {"esNone", {esNone}, true},
        {"esPath then esNone", {esPath, esNone}, false},
    };
    for (const AutoSizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TLabel95 label(Row(0));
        ASSERT_TRUE(label.AutoSize());
        for (TEllipsesStyle value : c.writes) label.SetShowEllipses(value);
        EXPECT_EQ(label.AutoSize(), c.autoSizeAfter);
        EXPECT_EQ(label.ShowEllipses(), c.writes.back());
    }
}

TEST(TLabel95Setters, RepaintEvenWhenTheValueStaysTheSame) {
    LabelForm form(Row(0));
    form.Show();
    TLabel95& label = form.Label();
    const std::function<void()> writes[] = {
        [&] { label.SetShowEllipses(label.ShowEllipses()); },
        [&] { label.SetShowEllipses(esNone); },
        [&] { label.SetVerticalAlignment(label.VerticalAlignment()); },
    };
    for (const auto& write : writes) {
        // UpdateWindow paints anything pending and ValidateRect clears the rest, so the update
        // region is empty before each write; the write, even of the current value, must then
        // invalidate the window again.
        UpdateWindow(label.Handle());
        ValidateRect(label.Handle(), nullptr);
        ASSERT_FALSE(GetUpdateRect(label.Handle(), nullptr, FALSE));
        write();
        EXPECT_TRUE(GetUpdateRect(label.Handle(), nullptr, FALSE));
    }
}

TEST(TLabel95Drawing, LongPathKeepsItsStartAndLastPartAroundAnEllipsis) {
    winkit::App().Initialize();
    TfWarn dialog;
    TLabel95& field = *dialog.lAddr;
    const std::string path =
        "C:\\Documents and Settings\\All Users\\Главное меню\\Программы\\Автозагрузка\\Обновление системы.lnk";
    field.SetCaption(path);
    RECT r;
    GetClientRect(field.Handle(), &r);

    // ShownText gives the text the platform would display for this caption in the field's client
    // area with the field's own flags.
    const std::string shown =
        testsupport::ShownText(field.Font(), path, r.right, r.bottom, field.TextFlags(field.PaintFlags()));
    const size_t dots = shown.find("...");
    ASSERT_NE(dots, std::string::npos) << shown;
    const std::string head = shown.substr(0, dots);
    const std::string tail = shown.substr(dots + 3);
    EXPECT_FALSE(head.empty()) << shown;
    // The part before the ellipsis is a start of the full path, and the part after it is the whole
    // last path component with its leading backslash.
    EXPECT_EQ(path.compare(0, head.size(), head), 0) << shown;
    EXPECT_EQ(tail, "\\Обновление системы.lnk") << shown;

    // The field draws exactly that text, and it fits.
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    // The field's pixels must equal the shortened text drawn literally in window-text colour on
    // white; the caption and window text still hold the full path, so shortening happens only when
    // drawing.
    const Pixels expected = testsupport::RenderText(r.right, r.bottom, field.Font(), shown, DT_NOPREFIX, ink,
                                                    RGB(255, 255, 255));
    EXPECT_TRUE(testsupport::RenderClient(field.Handle()) == expected);
    EXPECT_EQ(field.Caption(), path);
    EXPECT_EQ(e2e::WindowText(field.Handle()), path);
}

struct AmpersandCase {
    const char* caption;
    bool showAccelChar;
    UINT sameAs;     // flags of the platform drawing that the label must match
    UINT unlike;     // flags of one it must not match
};

TEST(TLabel95Drawing, AmpersandIsDrawnAsItselfWithAcceleratorsOff) {
    // With accelerators off the label must look like the caption drawn with DT_NOPREFIX, whose
    // ampersands show literally; an unlike of 0 draws with prefix processing, where "A&&B" becomes
    // "A&B" and "&" before a letter becomes an underline, so those pixels differ. "&Save" with
    // accelerators on swaps the two.
    const AmpersandCase cases[] = {
        {"Tom & Jerry", false, DT_NOPREFIX, 0},
        {"C:\\A&B\\&Setup.exe", false, DT_NOPREFIX, 0},
        {"A&&B", false, DT_NOPREFIX, 0},
        {"&Save", true, 0, DT_NOPREFIX},
    };
    for (const AmpersandCase& c : cases) {
        SCOPED_TRACE(c.caption);
        // coNoAccelChar in the design is how accelerators are turned off for the rows that need
        // it.
        LabelForm form(Row(c.showAccelChar ? 0u : unsigned{winkit::coNoAccelChar}));
        TLabel95& label = form.Label();
        label.SetCaption(c.caption);
        RECT r;
        GetClientRect(label.Handle(), &r);
        const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
        auto platform = [&](UINT flags) {
            return testsupport::RenderText(r.right, r.bottom, label.Font(), c.caption, flags, ink, RGB(255, 255, 255));
        };
        const Pixels drawn = testsupport::RenderClient(label.Handle());
        EXPECT_TRUE(drawn == platform(c.sameAs));
        EXPECT_FALSE(drawn == platform(c.unlike));
    }
}

TEST(TLabel95Drawing, DisabledLabelAddsAGreyCopyOnePixelUpAndLeft) {
    // Height 30 leaves room above and below the centred text.
    LabelForm form(Row(winkit::coNoAccelChar, 30));
    TLabel95& label = form.Label();
    // In the middle, so the copy up and to the left is not cut off by the edge.
    label.SetAlignment(TextAlignment::taCenter);
    label.SetVerticalAlignment(vaCenter);
    constexpr COLORREF kNavy = RGB(0, 0, 128);  // unlike both the highlight and the grey
    label.SetColor(kNavy);
    label.SetCaption("Disabled text");
    // Bounds of the navy pixels only, so grey or highlight pixels of the disabled drawing do not
    // count in them.
    const RECT enabled = testsupport::InkBounds(testsupport::RenderClient(label.Handle()), testsupport::Rgb(kNavy));
    EnableWindow(label.Handle(), FALSE);
    const Pixels drawn = testsupport::RenderClient(label.Handle());
    const RECT disabled = testsupport::InkBounds(drawn, testsupport::Rgb(kNavy));

    // Guards that the enabled drawing left navy marks at all, else the comparisons below would
    // mean nothing.
    ASSERT_LT(enabled.left, enabled.right);
    // Disabled, the navy marks reach one pixel further left and up while the right and bottom
    // edges stay where they were.
    EXPECT_EQ(disabled.left, enabled.left - 1);
    EXPECT_EQ(disabled.top, enabled.top - 1);
    EXPECT_EQ(disabled.right, enabled.right);
    EXPECT_EQ(disabled.bottom, enabled.bottom);
    bool grey = false, highlight = false;
    // Both the grey-text and the button-highlight system colours must appear somewhere in the
    // disabled drawing.
    for (std::uint32_t p : drawn.data) {
        grey = grey || p == testsupport::Rgb(GetSysColor(COLOR_GRAYTEXT));
        highlight = highlight || p == testsupport::Rgb(GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    EXPECT_TRUE(grey);
    EXPECT_TRUE(highlight);
}

}  // namespace
