/*
 * Records each call as a short line of text in `calls`, in order, so a test can compare a
 * painter's requests with an expected list of strings; it draws nothing. Coordinates are written
 * "x,y" and colours as six hex digits.
 */
#pragma once

#include "platform/draw/DrawingSurface.h"

#include <cstdio>
#include <string>
#include <vector>

// A drawing surface that writes down every call, for tests of what a painter asks for.
class RecordingSurface : public DrawingSurface {
public:
    std::vector<std::string> calls;

    void setBrushStyle(BrushStyle s) override {
        calls.push_back(s == BrushStyle::Clear ? "brush clear" : "brush solid");
    }
    void setBrushColor(TColor c) override { calls.push_back("brush color " + hex(c)); }
    // The mode is not looked at: every call is recorded as "pen copy".
    void setPenMode(PenMode) override { calls.push_back("pen copy"); }
    void setPenColor(TColor c) override { calls.push_back("pen color " + hex(c)); }
    // Any style other than Solid or Dash is recorded as "pen dot".
    void setPenStyle(PenStyle s) override {
        calls.push_back(s == PenStyle::Solid ? "pen solid" : s == PenStyle::Dash ? "pen dash" : "pen dot");
    }
    void moveTo(int x, int y) override { calls.push_back("move " + xy(x, y)); }
    void lineTo(int x, int y) override { calls.push_back("line " + xy(x, y)); }
    void fillRect(int l, int t, int r, int b) override { calls.push_back("fill " + xy(l, t) + " " + xy(r, b)); }

private:
    static std::string xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    // Upper-case hex padded with zeros to six digits: 255 is recorded as "0000FF".
    static std::string hex(TColor c) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%06X", c);
        return buf;
    }
};
