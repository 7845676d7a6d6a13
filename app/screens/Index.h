/*
 * Lays the home scene out once, in the constructor, and then lives on clock callbacks: one
 * repeating timer makes the stars, and a frame check for each star removes it at its last frame.
 */
#pragma once

#include "platform/backend/Clock.h"
#include "toolkit/ButtonGroup.h"
#include "toolkit/Father.h"

#include <map>
#include <memory>

namespace velmira {

// The home scene: a character picture, the five-button menu and stars twinkling at random places.
class Index : public Father {
public:
    static constexpr double startMakeTime = 300;

    Index();

    const char* className() const override { return "Index"; }

    void backKeyFN() override;
    // Must run before the scene goes: the star callbacks hold a plain this.
    void resetResourceFN() override;

    Container* starLayer() const { return starLayer_.get(); }

private:
    void layOut();
    void placeCharacter(DisplayObject& character);
    void centreStage(DisplayObject& character, DisplayObject& menu);
    void fitTopAndLogo();
    void startStars();
    void stopStars();
    void makeStar();
    void checkStar(DisplayObject* star);
    void upFN(int index);

    std::shared_ptr<Container> starLayer_;
    Clock::Handle starTimer_;
    // Keyed by the star itself, so that its check can be erased along with it.
    std::map<DisplayObject*, Clock::Handle> starChecks_;
    ButtonGroup menu_;
};

} // namespace velmira
