#include "FormFixture.h"

#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/SpriteWriter.h"

namespace {

using testkit::Bytes;
using testkit::DgrpEntry;
using testkit::DgrpGroup;
using testkit::IffWriter;

// Sprite k (from 0) of every kind, and draw group k, is k + 1 pixels wide.
class TypedNumbersTest : public FormFixture {
protected:
    enum Row { Spr2 = 2, SprSharp = 3, Groups = 4, NoGroups = 5 };

    TypedNumbersTest() {
        std::vector<testkit::Spr2Sprite> spr2;
        std::vector<testkit::SprSharpSprite> sprSharp;
        std::vector<DgrpGroup> groups;
        for (int k = 0; k < 5; ++k) {
            const auto width = static_cast<std::uint8_t>(k + 1);
            testkit::Spr2Commands stream;
            stream.Row().ColourOnly(std::vector<std::uint8_t>(width, 1)).End();
            spr2.emplace_back(width, 1, 7, stream.Data());
            testkit::SprSharpCommands sharp;
            sharp.Row(testkit::SprSharpRow().Repeat(width, 1)).End();
            sprSharp.emplace_back(width, 1, sharp.Data());
            groups.emplace_back(0, std::vector<DgrpEntry>{DgrpEntry(1, k, 0, 10)});
        }
        sprSharp.erase(sprSharp.begin() + 3, sprSharp.end());
        groups.pop_back();
        std::vector<TColor> colours(256, clBlack);
        colours[1] = RGB(9, 9, 9);
        IffWriter file;
        file.Chunk("PALT", 7, "palette", testkit::PaltBody(colours));
        file.Chunk("SPR2", 1, "five", testkit::Spr2Body(spr2, 7));
        file.Chunk("SPR#", 1, "three", testkit::SprSharpBody(sprSharp, 7));
        file.Chunk("DGRP", 1, "four", testkit::DgrpBody(groups));
        file.Chunk("DGRP", 2, "none", testkit::DgrpBody({}, 20004));
        Open(file);
    }
    // The width of the picture shown; 0 when none is.
    [[nodiscard]] int ShownWidth() const {
        return form->PreviewImage->isVisibleTo(form.get()) ? form->PreviewImage->Picture().Width()
                                                           : 0;
    }
};

struct TypedCase {
    const char* typed;
    const char* text; // what the field shows afterwards
    int width;        // of the picture shown, 0 for none
};

struct FieldCase {
    const char* name;
    TCSpinEdit* TIFFForm::*field;
    int shownRow; // the chunk the number is typed for
    int afterRow; // the chunk selected after typing, 0 for none
    std::vector<TypedCase> typed;
};

// Each field computes with the number typed without overflowing, whatever it is: within the
// 32-bit range it is brought into range as any other, beyond it it is no number at all.
TEST_F(TypedNumbersTest, NumbersAtAndBeyondTheIntegerRangeFollowTheFieldsRules) {
    const std::vector<FieldCase> fields = {
        {"Sprite No: of SPR2",
         &TIFFForm::SprNo,
         Spr2,
         0,
         {{"-2147483648", "1", 1}, {"2147483647", "5", 5}, {"99999999999", "1", 1}}},
        {"Sprite No: of SPR#",
         &TIFFForm::Spr1No,
         SprSharp,
         0,
         {{"-2147483648", "-2147483648", 0}, {"2147483647", "1", 1}, {"99999999999", "1", 1}}},
        {"Draw Group:",
         &TIFFForm::DGRPNo,
         Groups,
         0,
         {{"-2147483648", "1", 1}, {"2147483647", "4", 4}, {"99999999999", "1", 1}}},
        {"Draw Group: typed after a chunk without groups",
         &TIFFForm::DGRPNo,
         NoGroups,
         Groups,
         {{"-2147483648", "-2147483648", 0}, {"2147483647", "1", 1}, {"99999999999", "1", 1}}},
    };
    for (const FieldCase& field : fields) {
        for (const TypedCase& c : field.typed) {
            SCOPED_TRACE(std::string(field.name) + ": " + c.typed);
            TCSpinEdit* spin = form.get()->*field.field;
            Select(Groups);
            Select(field.shownRow);
            TypeInto(spin, QStringLiteral("2"));
            TypeInto(spin, QString::fromLatin1(c.typed));
            if (field.afterRow != 0) {
                Select(field.afterRow);
            }
            EXPECT_EQ(spin->Text(), c.text);
            EXPECT_EQ(ShownWidth(), c.width);
            EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
        }
    }
}

} // namespace
