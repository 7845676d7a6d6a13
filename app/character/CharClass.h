#pragma once

#include "platform/display/Clip.h"

#include <string>
#include <vector>

namespace velmira {

// The dressable character: the body and twelve garment slots, each showing item index i as frame i + 1.
class CharClass : public Clip {
public:
    CharClass();

    const char* className() const override { return "CharClass"; }

    // Shows item index on slot (frame index + 1); a missing slot is skipped.
    void charInitFN(Clip* slot, int index = 0);

    void changeHair(int index);
    void changeShirts(int index);
    void changeJarket(int index);
    void changeGlass(int index);
    void changePants(int index);
    void changePantsDown(int index);
    void changeShoes(int index);
    void changeHairAcc(int index);
    void changeRingEar(int index);
    void changeRingNeck(int index);
    void changeHandAcc(int index);
    void changePantsAcc(int index);
    // The change operation of a change type ("HAIR", ...); false, and nothing changed, for any other type.
    bool changeByType(const std::string& type, int index);

    // The look code with charIndex first; the result is the worn count.
    int lookCode(int charIndex, std::string& code) const;
    // Dresses the character in a decoded look. An entry that is missing, not a plain decimal number or beyond
    // its slot's frames shows item 0; entries beyond a group's slots are ignored.
    void showLook(const std::vector<std::string>& upArea, const std::vector<std::string>& downArea,
                  const std::vector<std::string>& etcArea);
    // The item index a decoded entry stands for on a slot of that many frames.
    static int lookEntryIndex(const std::string& entry, int slotFrames);

    std::vector<Clip*> upperItemArr;
    std::vector<Clip*> lowerItemArr;
    std::vector<Clip*> etcItemArr;

private:
    Clip* slot(const char* name) const;
};

} // namespace velmira
