/*
 * Lays out the main window as constant data that both the compiler and the running window read.
 * TForm1::CreateControls walks the rows from first to last; the type of each row's member pointer
 * picks the control class, and the new control is stored through that pointer. Later passes go
 * over the same rows again to chain the Tab order, to set accessible names, descriptions and
 * buddies, and to word the result summary. Because the table is constexpr, static_asserts in
 * form1.cpp check it against itself and against the tables of fields, weaves and materials, so a
 * row that breaks their rules stops the build.
 */
#pragma once
// The window as designed, one row per control: the table TForm1 is built
// from, which what the build derives from the layout (result_boxes.cpp)
// reads too.

#include "app/window/form1.h"
#include "estimate/input.h"

namespace ringwerk {

// CONTROL names the member and gives the control its
// object name from the same word, so the two cannot drift apart. A control
// that takes the focus says where Tab takes it (.Tab); a field says what
// assistive tools call it (.Spoken), which label captions it (.Label) and
// which gives its unit (.Unit).
#define CONTROL(member, parent, caption, left, top, width, height, ...)                                        \
  TControlLayout {                                                                                              \
    .Name = #member, .Member = &TForm1::member, .Parent = parent, .Caption = caption, .Left = left, .Top = top, \
    .Width = width, .Height = height, __VA_ARGS__                                                               \
  }

// A group box must stand before the rows that name it as parent, since its pointer is read when
// they are built. Tab numbers run from 1 to 22 without gap or repeat, independent of row order; a
// new stop in between means renumbering those after it. Starting texts of fields must equal their
// Start in kFields, and optional entries must keep the order .Tab, .Spoken, .Label, .Unit, .More,
// as designated initializers require. Positions add up through the parent: txtGamma at 200, 112 in
// GroupBox1 at 8, 8 lands at 208, 120. GroupBox3 ends at 296 + 129 = 425, so widening it needs a
// larger kClientSize.
inline constexpr TControlLayout kControls[] = {
    CONTROL(GroupBox1, nullptr, "Dateneingabe:", 8, 8, 281, 169),
    CONTROL(GroupBox2, nullptr, "Ergebnis:", 8, 184, 281, 81),
    CONTROL(GroupBox3, nullptr, "Muster:", 296, 8, 129, 257),

    CONTROL(Label1, &TForm1::GroupBox1, "Brustumfang:", 8, 16, 62, 13),
    CONTROL(txtBU, &TForm1::GroupBox1, "80", 72, 16, 33, 21, .Tab = 1,
            .Spoken = "Brustumfang", .Label = &TForm1::Label1, .Unit = &TForm1::Label5),
    CONTROL(Label3, &TForm1::GroupBox1, "Zusatzabst.:", 136, 16, 58, 13),
    CONTROL(txtBUp, &TForm1::GroupBox1, "10", 200, 16, 33, 21, .Tab = 3,
            .Spoken = "Zusatzabst. Brustumfang", .Label = &TForm1::Label3, .Unit = &TForm1::Label7),
    CONTROL(Label5, &TForm1::GroupBox1, "cm", 106, 24, 14, 13),
    CONTROL(Label7, &TForm1::GroupBox1, "cm", 234, 24, 14, 13),
    CONTROL(Label2, &TForm1::GroupBox1, "Ärmelumfang:", 8, 40, 64, 13),
    CONTROL(txtAU, &TForm1::GroupBox1, "20", 72, 40, 33, 21, .Tab = 2,
            .Spoken = "Ärmelumfang", .Label = &TForm1::Label2, .Unit = &TForm1::Label6),
    CONTROL(Label4, &TForm1::GroupBox1, "Zusatzabst.:", 136, 40, 58, 13),
    CONTROL(txtAUp, &TForm1::GroupBox1, "2", 200, 40, 33, 21, .Tab = 4,
            .Spoken = "Zusatzabst. Ärmelumfang", .Label = &TForm1::Label4, .Unit = &TForm1::Label8),
    CONTROL(Label6, &TForm1::GroupBox1, "cm", 106, 48, 14, 13),
    CONTROL(Label8, &TForm1::GroupBox1, "cm", 234, 48, 14, 13),
    CONTROL(Label17, &TForm1::GroupBox1, "Torsolänge::", 8, 64, 59, 13),
    CONTROL(txtTL, &TForm1::GroupBox1, "80", 72, 64, 33, 21, .Tab = 10,
            .Spoken = "Torsolänge", .Label = &TForm1::Label17, .Unit = &TForm1::Label18),
    CONTROL(Label20, &TForm1::GroupBox1, "Zusatzlänge:", 136, 64, 61, 13),
    CONTROL(txtTLp, &TForm1::GroupBox1, "0", 200, 64, 33, 21, .Tab = 11,
            .Spoken = "Zusatzlänge Torso", .Label = &TForm1::Label20, .Unit = &TForm1::Label21),
    CONTROL(Label18, &TForm1::GroupBox1, "cm", 106, 72, 14, 13),
    CONTROL(Label21, &TForm1::GroupBox1, "cm", 234, 72, 14, 13),
    CONTROL(Label16, &TForm1::GroupBox1, "Ärmellänge:", 8, 88, 55, 13),
    // After the wire thickness the focus goes back up to the sleeve length.
    CONTROL(txtAL, &TForm1::GroupBox1, "20", 72, 88, 33, 21, .Tab = 9,
            .Spoken = "Ärmellänge", .Label = &TForm1::Label16, .Unit = &TForm1::Label19),
    CONTROL(Label19, &TForm1::GroupBox1, "cm", 106, 96, 14, 13),
    CONTROL(Label9, &TForm1::GroupBox1, "Material:", 8, 112, 40, 13),
    CONTROL(cmbMat, &TForm1::GroupBox1, "Eisen", 56, 112, 97, 21, .Tab = 5,
            .Spoken = "Material", .Label = &TForm1::Label9),
    CONTROL(Label10, &TForm1::GroupBox1, "Dichte:", 160, 112, 34, 13),
    CONTROL(txtGamma, &TForm1::GroupBox1, "7,92", 200, 112, 33, 21, .Tab = 6,
            .Spoken = "Dichte", .Label = &TForm1::Label10, .Unit = &TForm1::Label11),
    CONTROL(Label11, &TForm1::GroupBox1, "g/cm³", 234, 120, 28, 13),
    CONTROL(Label12, &TForm1::GroupBox1, "Innendurchm.:", 8, 136, 68, 13),
    CONTROL(txtDi, &TForm1::GroupBox1, "10", 80, 136, 33, 21, .Tab = 7,
            .Spoken = "Innendurchmesser", .Label = &TForm1::Label12, .Unit = &TForm1::Label13),
    CONTROL(Label14, &TForm1::GroupBox1, "Drahtstärke:", 136, 136, 58, 13),
    CONTROL(txtDd, &TForm1::GroupBox1, "1,8", 200, 136, 33, 21, .Tab = 8,
            .Spoken = "Drahtstärke", .Label = &TForm1::Label14, .Unit = &TForm1::Label15),
    CONTROL(Label13, &TForm1::GroupBox1, "mm", 114, 144, 16, 13),
    CONTROL(Label15, &TForm1::GroupBox1, "mm", 234, 144, 16, 13),

    CONTROL(Button1, &TForm1::GroupBox2, "&Berechnen", 8, 16, 105, 25, .Tab = 12),
    CONTROL(Label24, &TForm1::GroupBox2, "Ringanzahl:", 120, 16, 56, 13),
    // The result boxes' names and units are also how an estimate's results
    // are announced; under Dragonscale they say which number is which.
    CONTROL(txtRingCount, &TForm1::GroupBox2, "", 184, 16, 89, 21,
            .Spoken = "Ringanzahl", .More = "mit Dragonscale: Ringsatz 1 + Ringsatz 2"),
    CONTROL(Label22, &TForm1::GroupBox2, "Gewicht:", 8, 48, 42, 13),
    CONTROL(txtWeight, &TForm1::GroupBox2, "", 56, 48, 41, 21,
            .Spoken = "Gewicht", .Unit = &TForm1::Label23, .More = "mit Dragonscale beide Ringsätze zusammen"),
    CONTROL(Label25, &TForm1::GroupBox2, "Drahtlänge:", 120, 48, 55, 13),
    CONTROL(txtLength, &TForm1::GroupBox2, "", 184, 48, 57, kLengthBoxOneLineHeight,
            .Spoken = "Drahtlänge", .Unit = &TForm1::Label26,
            .More = "mit Dragonscale zwei Längen: zuerst Ringsatz 1 (Innendurchmesser, Drahtstärke), "
                    "dann Ringsatz 2 (Innendurchmesser Dragonscale, Drahtstärke Dragonscale)"),
    CONTROL(Label23, &TForm1::GroupBox2, "kg", 98, 56, 12, 13),
    CONTROL(Label26, &TForm1::GroupBox2, "m", 242, 56, 8, 13),

    CONTROL(opt4in1, &TForm1::GroupBox3, "4 in 1", 8, 16, 113, 17, .Tab = 13),
    CONTROL(opt6in1, &TForm1::GroupBox3, "6 in 1", 8, 32, 113, 17, .Tab = 14),
    CONTROL(opt8in1, &TForm1::GroupBox3, "8 in 1", 8, 48, 113, 17, .Tab = 15),
    CONTROL(optSarPat, &TForm1::GroupBox3, "Sarazenisches M.", 8, 72, 113, 17, .Tab = 16),
    CONTROL(optItaPat, &TForm1::GroupBox3, "Italienisches M.", 8, 88, 113, 17, .Tab = 17),
    CONTROL(Bevel2, &TForm1::GroupBox3, "", 0, 112, 129, 2),
    CONTROL(chkKngPat, &TForm1::GroupBox3, "Königsmuster", 8, 120, 97, 17, .Tab = 18),
    CONTROL(Bevel1, &TForm1::GroupBox3, "", 0, 144, 129, 2),
    CONTROL(chkDrgScl, &TForm1::GroupBox3, "Dragonscale", 8, 152, 97, 17, .Tab = 19),
    CONTROL(cmbMat2, &TForm1::GroupBox3, "Eisen", 8, 176, 113, 21, .Tab = 22, .Spoken = "Material Dragonscale"),
    CONTROL(txtDi2, &TForm1::GroupBox3, "6", 72, 200, 33, 21, .Tab = 20,
            .Spoken = "Innendurchmesser Dragonscale", .Label = &TForm1::Label29, .Unit = &TForm1::Label27),
    CONTROL(Label29, &TForm1::GroupBox3, "Innendm.:", 8, 208, 47, 13),
    CONTROL(Label27, &TForm1::GroupBox3, "mm", 105, 208, 16, 13),
    CONTROL(txtDd2, &TForm1::GroupBox3, "1,2", 72, 224, 33, 21, .Tab = 21,
            .Spoken = "Drahtstärke Dragonscale", .Label = &TForm1::Label30, .Unit = &TForm1::Label28),
    CONTROL(Label30, &TForm1::GroupBox3, "Drahtstärke:", 8, 232, 58, 13),
    CONTROL(Label28, &TForm1::GroupBox3, "mm", 105, 232, 16, 13),
};

#undef CONTROL

}  // namespace ringwerk
