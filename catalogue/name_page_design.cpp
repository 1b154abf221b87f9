// The design of the two name pages, front of the stacking order first.
#include "catalogue/name_page.h"

using namespace forms;

namespace {

// Silver fills the panel's boxes, the search box and list and the common page's background;
// darkRed is used for the big heading and the record count, and panelGreen for every panel
// caption.
const QColor silver = rgb(0xC0, 0xC0, 0xC0);
const QColor darkRed = rgb(0xC0, 0x00, 0x00);
const QColor panelGreen = rgb(0x00, 0x80, 0x00);

// One row of the record panel: its label on the left, its box on the right.
struct PanelRow {
    // The label's control name; addPanel also compares it to decide which labels get auto-sizing
    // or wrapping.
    const char* label;
    // captionForm1 is used when form6 is false and captionForm6 when it is true; in these rows the
    // two differ at most in their spacing.
    const char* captionForm1;
    const char* captionForm6;
    // labelTop is used as the top of both the label and its box, so each box lines up with its
    // caption; labelWidthForm6 takes the place of labelWidth on the scientific page.
    float labelTop, labelWidth, labelHeight, labelWidthForm6;
    // The field shown in this row's box, which is also the box's index in the DB_SHOW array, so
    // box i holds field i.
    PlantRecord::Field box;
    float boxHeight;
};

// The rows run from top to bottom, from 240 to 5400, and the three fixed label and button rows at
// 6480, 7080 and 7680 continue that column.
const PanelRow panelRows[] = {
    {"Label3", "COMMON NAME", "COMMON  NAME", 240, 930, 390, 1050, PlantRecord::COMMON_NAMES, 405},
    {"lblSCIENCE", "SCIENTIFIC NAME", "SCIENTIFIC  NAME", 720, 1095, 495, 1095, PlantRecord::SCIENTIFIC_NAMES, 495},
    {"lblFAMILY", "FAMILY  NAME", "FAMILY NAME", 1320, 1095, 495, 855, PlantRecord::FAMILY, 495},
    {"Label4", "FLOWER COLOR", "FLOWER COLOR", 1920, 1005, 390, 975, PlantRecord::FLOWER_COLOR, 495},
    {"Label5", "MATURITY", "MATURITY", 2520, 1200, 255, 1095, PlantRecord::MATURITY, 495},
    {"lblLOCATION", "GENERAL LOCATION", "GENERAL LOCATION", 3120, 1200, 615, 1095, PlantRecord::GENERAL_LOCATION, 615},
    {"Label7", "SPECIFIC  LOCATION", "SPECIFIC LOCATION", 3840, 1200, 495, 1095, PlantRecord::SPECIFIC_LOCATION, 735},
    {"Label8", "GPS LOCATION", "GPS LOCATION", 4680, 975, 495, 1095, PlantRecord::GPS_LOCATION, 615},
    {"lblUNUSUAL", "UNUSUAL DETAILS", "UNUSUAL DETAILS", 5400, 975, 375, 975, PlantRecord::UNUSUAL_DETAILS, 975},
};

// Fills Frame1 with one caption and one text box per row, then three caption and button pairs;
// callers push Frame1 first.
void addPanel(PageDesign& d, bool form6)
{
    for (const PanelRow& r : panelRows) {
        // Every caption sits at left 125 in Frame1, in bold 8.25-point text in panelGreen.
        ControlDesign l = label(r.label, form6 ? r.captionForm6 : r.captionForm1, 125, r.labelTop,
                                form6 ? r.labelWidthForm6 : r.labelWidth, r.labelHeight)
                              .in("Frame1").font(TimesNewRoman, 8.25, Bold).foreColor(panelGreen);
        const QString name = r.label;
        // Only these two captions auto-size and wrap, and lblLOCATION only wraps; the rest keep
        // their fixed size.
        if (name == "Label3" || name == "Label4")
            l.autoSized().wrapped();
        if (name == "lblLOCATION")
            l.wrapped();
        d.controls.push_back(l);
        // Each box takes the field number as its text and as its DB_SHOW index, and shares left
        // 1300 and width 4000 with the buttons below.
        ControlDesign box = textBox("DB_SHOW", QString::number(r.box), 1300, r.labelTop, 4000, r.boxHeight)
                                .at(r.box).in("Frame1").font(TimesNewRoman, 9.75, Bold).backColor(silver);
        // Only the GPS box stays single-line.
        if (r.box != PlantRecord::GPS_LOCATION)
            box.multi();
        d.controls.push_back(box);
    }
    // On the scientific page these two captions sit level with their buttons at 6480 and 7080; on
    // the common page they sit 15 lower.
    const float infoTop = form6 ? 6480 : 6495, detailsTop = form6 ? 7080 : 7095;
    d.controls.push_back(label("Label11", "EXPANDED DETAILS", 125, infoTop, 975, 495)
                             .in("Frame1").font(TimesNewRoman, 8.25, Bold).foreColor(panelGreen));
    // Only this button's colour depends on the page; Command5 and Command6 look the same on both.
    d.controls.push_back(button("Command4", "READ MORE INFORMATION", 1300, 6480, 4000, 495).in("Frame1")
                             .font(TimesNewRoman, 12, Bold).backColor(form6 ? rgb(0xFF, 0x80, 0x80) : rgb(0xE0, 0xE0, 0xE0)));
    d.controls.push_back(label("Label10", "VIEWS OF DETAILS", 125, detailsTop, 975, 375)
                             .in("Frame1").font(TimesNewRoman, 8.25, Bold).foreColor(panelGreen));
    d.controls.push_back(button("Command5", "VIEW FOUR DETAIL PICTURES", 1300, 7080, 4000, 495).in("Frame1")
                             .font(TimesNewRoman, 11.25, Bold).backColor(rgb(0xFF, 0x80, 0x80)));
    d.controls.push_back(label("Label9", "SOURCE REFERENCES", 125, 7680, form6 ? 1215 : 1260, 495)
                             .in("Frame1").font(TimesNewRoman, 8.25, Bold).foreColor(panelGreen));
    d.controls.push_back(button("Command6", "READ  REFERENCES", 1300, 7680, 4000, 495).in("Frame1")
                             .font(TimesNewRoman, 12, Bold).backColor(rgb(0xFF, 0x80, 0x80)));
}

// On the scientific page the document box sits inside Frame1 near its origin. On the common page
// it is placed on the page itself at about Frame1's position, so in both cases it covers the
// record panel when shown.
ControlDesign documentBox(const QString& name, bool form6, float baseSize)
{
    ControlDesign b = form6 ? richTextBox(name, 120, 115, 5180, 8355).in("Frame1")
                            : richTextBox(name, 6555, 220, 5200, 8385);
    return b.font(TimesNewRoman, baseSize, Bold).scrollBar().hidden();
}

} // namespace

// Builds one name page's design from its side, and side.scientific chooses every difference
// between the two pages.
PageDesign namePageDesign(const NameSide& side)
{
    const bool form6 = side.scientific;
    PageDesign d;
    d.name = side.pageName;
    d.caption = "KALVERA ZAROVI CD";
    d.backColor = form6 ? rgb(0xFF, 0xE0, 0xC0) : silver;
    d.font = FontSpec{TimesNewRoman, 8.25f, Bold};
    // framebigpicture and its children come first, so once the frame is shown its full-screen
    // picture lies over every other control.
    d.controls = {
        frame("framebigpicture", "", 0, 0, 12000, 9000).noBorder().hidden(),
        button("setaswallpaper", "SET AS WALLPAPER", 120, 120, 2865, 420).in("framebigpicture")
            .font(TimesNewRoman, 12, Bold).backColor(silver).tip("SET AS WALLPAPER"),
        button("Command8", "DETAIL VIEWS", 120, 600, 2040, 400).in("framebigpicture")
            .font(TimesNewRoman, 12, Bold).backColor(silver).tip("VIEW 4 PICTURES"),
        button("closepicture", "RETURN", 120, 8520, 1455, 400).in("framebigpicture")
            .font(TimesNewRoman, 12, Bold)
            .tip(form6 ? "RETURN TO THE 'SCIENTIFIC NAMES' PAGE" : "RETURN TO THE 'COMMON NAMES' PAGE"),
        image("fullscreenpicture", 0, 0, 12000, 9000).in("framebigpicture"),
        richTextBox("RichTextBox4", 0, 0, 495, 495).font(TimesNewRoman, 12, Bold).hidden(),
        richTextBox("RichTextBox3", 0, 0, 495, 495).font(TimesNewRoman, form6 ? 12 : 11.25f, Bold).hidden(),
        button("backtocontents", "CONTENTS PAGE", form6 ? 4100 : 4080, 720, 2280, 400)
            .font(TimesNewRoman, 12, Bold)
            .tip(form6 ? "RETURN TO THE 'CONTENTS PAGE'" : "RETURN TO THE CONTENTS PAGE"),
        button("Command2", "FULL SCREEN", 150, 4320, 2040, 400).font(TimesNewRoman, 12, Bold)
            .tip("VIEW FULL SCREEN PICTURE"),
        form6 ? listBox("List2", 0, 0, 495, 495).in("Frame1").hidden()
              : listBox("List2", 2400, 2760, 2040, 2400).hidden(),
        button("Command10", "X", 4321, 1200, 350, 360).font(TimesNewRoman, 15.75, Bold)
            .backColor(rgb(0xFF, 0, 0)).tip("CLEAR BOX FOR INPUT"),
        listBox("List1", 150, 1680, 4440, 2535).sortedList().font(TimesNewRoman, 9.75, Bold).backColor(silver),
        textBox("txtSearch", "", 150, 1200, 4095, 360).font(TimesNewRoman, 9.75, Bold).backColor(silver),
        (form6 ? button("Command3", "CLEAR   REFERENCES", 7560, 8550, 3315, 400)
               : button("Command3", "CLEAR REFERENCES", 7560, 8550, 3315, 400))
            .font(TimesNewRoman, 12, Bold).backColor(silver).hidden(),
        documentBox("RichTextBox2", form6, 12),
        (form6 ? button("Command1", "CLEAR INFORMATION", 7560, 8550, 3315, 400).backColor(silver)
               : button("Command1", "CLEAR INFORMATION", 7620, 8550, 3195, 400).backColor(rgb(0, 0xC0, 0)))
            .font(TimesNewRoman, 12, Bold).hidden(),
        documentBox("RichTextBox1", form6, form6 ? 12 : 11.25f),
    };
    // The boxes of the paths, hidden.
    for (const PlantRecord::Field f : {PlantRecord::GENERAL_NOTES, PlantRecord::APICTURE, PlantRecord::LEAF_VIEW,
                                       PlantRecord::STEM_VIEW, PlantRecord::OTHER_DETAIL, PlantRecord::FLOWER_VIEW,
                                       PlantRecord::REFERENCES})
        d.controls.push_back(textBox("DB_SHOW", QString::number(f), 0, 0, 495, 285).at(f)
                                 .font(MsSansSerif, 8.25, Regular).hidden());
    // Command9 exists only on the scientific page and starts out hidden.
    if (form6)
        d.controls.push_back(button("Command9", "DETAIL VIEWS", 4260, 4320, 2040, 400)
                                 .font(TimesNewRoman, 12, Bold).backColor(silver).tip("VIEW 4 PICTURES").hidden());
    // The frame is taller on the scientific page, 8745 against 8640.
    d.controls.push_back(frame("Frame1", "", 6450, 120, 5435, form6 ? 8745 : 8640).backColor(silver));
    // addPanel must follow the frame's push, because the panel's controls name Frame1 as their
    // container.
    addPanel(d, form6);
    // Each page ends up with exactly one Label2: the common page gets this hidden one, while on
    // the scientific page the Number of Records caption below takes that name instead of
    // NUMBEROFRECORDS.
    if (form6)
        d.controls.push_back(label("Label1", "Label1", 4680, 1680, 1935, 615)
                                 .font(TimesNewRoman, 26.25, Bold).foreColor(rgb(0xFF, 0, 0)));
    else
        d.controls.push_back(label("Label2", "Label2", 1200, 0, 1095, 375).hidden());
    d.controls.push_back(label("lblCOMMON", form6 ? "SCIENTIFIC  NAMES" : "COMMON  NAMES", 150, 780,
                               form6 ? 4095 : 3975, 375).font(TimesNewRoman, 18, Bold).foreColor(darkRed));
    d.controls.push_back(image("Image1", 150, 4320, 6135, 4455));
    // Starts with an empty caption and sits below the Number of Records caption, to the right of
    // List1.
    d.controls.push_back(label("record_count", "", 5040, 3000, 705, 300).font(TimesNewRoman, 12, Bold)
                             .foreColor(darkRed).backColor(form6 ? rgb(0xE0, 0xE0, 0xE0) : silver)
                             .centred().bordered());
    d.controls.push_back(label(form6 ? "Label2" : "NUMBEROFRECORDS", "Number of Records:", 4920, 2280, 1485, 570)
                             .font(TimesNewRoman, 12, Bold));
    // Image3 is full design size and pushed last with behind(), so it serves as the page's
    // background; Form6 puts its picture on it.
    d.controls.push_back(image("Image3", 0, 0, 12000, 9000).behind());
    return d;
}
