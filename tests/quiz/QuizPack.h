/*
 * Fills a content set in one constructor, ready for a test to use or alter. The small symbols come
 * first (controls, marks, ladder, effect, overlay and the two panels), then the 19-frame quiz
 * symbol, which places them by symbol name. A running x position spreads the instances out, and it
 * is wound back for the answers so that they stand in the same places on each screen that has
 * them. The constructor finishes with each symbol before it adds the next.
 */
#pragma once
// A quiz layout built in code with every object that the engine addresses, each a
// small square of its own so that a click can land on it: the real layout's shape
// (the aids, marks, ladder, effects, overlay and panels one object across the 19
// screens; answer controls and Next on the questions; the loss and win screens'
// controls) without its art.

#include "pack/ContentSet.h"
#include "tests/support/ContentBuilding.h"

#include <string>

namespace sullam::testing {

class QuizPack {
public:
    QuizPack() {
        // Wide enough for the furthest control: the advice panel lands at x 420 and its close
        // button 1300 further on, at 1720.
        set.stage.width = 2000;
        set.stage.height = 200;
        set.stage.root = "page";
        addSymbol(set, "page", 1, false);
        // Controls play a highlight from frame 2 and rest on frames 1 and 20.
        for (const char* name : {"answer", "aid", "next", "close"}) {
            pack::Symbol& control = addSymbol(set, name, 20, true);
            control.stops = {1, 20};
            square(control, "", 1, 20, 0);
        }
        clip("mark", 1);
        clip("ladder", 1500, {1, 26, 150, 1450});
        clip("effect", 40, {1, 40});
        // A removal variant starts one frame after a stop and plays to the next: 2 runs to 100,
        // 101 to 201, 202 to 301 and 302 to 400.
        clip("overlay", 400, {1, 100, 201, 301, 400});
        pack::Symbol& panel = clip("algomhoorsh", 315, {});
        // A stop on each page keeps the panel on whichever page it is sent to.
        panel.stops = everyFrame(315);
        // Page 1, the idle page, has no close button.
        addChild(panel, "backgomhorr", pack::InstanceRef{"close"}, 1200, 0, 2, 315);
        // Pages 40 to 54 are the removal pages, one for each of the 15 questions.
        addChild(panel, "hazfmaktop", pack::InstanceRef{"mark"}, 1250, 0, 40, 54);
        pack::Symbol& advice = clip("advice_panel", 2, {1, 2});
        addChild(advice, "backwasaia", pack::InstanceRef{"close"}, 1300, 0, 2, 2);

        pack::Symbol& quiz = addSymbol(set, "quiz", 19, false);
        quiz.stops = everyFrame(19);
        int x = 0;
        auto place = [&](const std::string& name, const char* symbol, int first, int last) {
            // Each call moves 30 to the right before placing, so squares 20 wide keep a gap of 10.
            // The pointer returned lets the caller add topic limits in the same statement.
            return &addChild(quiz, name, pack::InstanceRef{symbol}, x += 30, 0, first, last);
        };
        for (const char* aid : {"gomhoor", "etessal", "hazf"}) {
            place(aid, "aid", 1, 19);
        }
        for (const char* mark : {"gomhoor3", "etessal2", "hazf2"}) {
            place(mark, "mark", 1, 19);
        }
        place("moveup2", "ladder", 1, 19);
        place("tasfeqrabee", "effect", 1, 19)->exceptTopics = {"karmwmoroaa"};
        place("tasfeq", "effect", 1, 19);
        place("festeval", "effect", 1, 19);
        place("trayagain", "effect", 1, 19);
        place("hazfegaba33", "overlay", 1, 19);
        place("algomhorrsh", "algomhoorsh", 1, 19);
        place("faqretwasaia", "advice_panel", 1, 19);
        place("altaly", "next", 1, 15);
        place("wasaiaaa", "next", 1, 1)->onlyTopics = {"karmwmoroaa"};
        place("mc_hzf1", "next", 1, 15)->onlyTopics = {"karmwmoroaa"};
        // The position before the first answer, 510; every question starts again from it, so
        // mcbtn1 stands at 540 and mcbtn2 at 570.
        const int answers = x;
        for (int q = 1; q <= 15; ++q) {
            x = answers;
            if (q == 2) {
                place("mcbtn11", "answer", 2, 2)->exceptTopics = {"alnahall", "omalaseerrra"};
                // Both controls for question 2's right answer take the same place. Their topic
                // lists are complements, so a topic gets exactly one of them.
                x = answers;
                place("mcbtn1", "answer", 2, 2)->onlyTopics = {"alnahall", "omalaseerrra"};
            } else {
                place("mcbtn1", "answer", q, q);
            }
            for (const char* wrong : {"mcbtn2", "mcbtn3", "mcbtn4"}) {
                place(wrong, "answer", q, q);
            }
        }
        for (int loss : {17, 18}) {
            // Skips the place of mcbtn1, which keeps the wrong answers where they stand on the
            // questions.
            x = answers + 30;
            for (const char* wrong : {"mcbtn2", "mcbtn3", "mcbtn4"}) {
                place(wrong, "answer", loss, loss);
            }
        }
        x = answers;
        place("mcbtn1", "answer", 19, 19);
    }

    pack::ContentSet set;

private:
    static std::vector<int> everyFrame(int frames) {
        std::vector<int> all;
        for (int f = 1; f <= frames; ++f) {
            all.push_back(f);
        }
        return all;
    }
    static void square(pack::Symbol& owner, const std::string& name, int first, int last, double x) {
        pack::ShapeArt shape;
        shape.w = 20;
        shape.h = 20;
        addChild(owner, name, shape, x, 0, first, last);
    }
    // Adds a symbol without art of its own; unless told otherwise it stops on frame 1 alone.
    pack::Symbol& clip(const std::string& name, int frames, std::vector<int> stops = {1}) {
        pack::Symbol& s = addSymbol(set, name, frames, false);
        s.stops = std::move(stops);
        return s;
    }
};

}  // namespace sullam::testing
