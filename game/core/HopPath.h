#pragma once

namespace zorbel::core {

// One frame of a figure's hop: how far up the arc (0..100) and where over the board.
struct HopFrame {
    int percent;
    int x;
    int y;
};

// The frames 1..frames of a hop from one board point to another, in order: frame i stands at
// i * 100 / frames percent of the arc and at from + (to - from) * i / frames, each rounded to
// nearest with halves to even. Kept as exact quotients and remainders that grow by a constant
// per frame, because this runs for every frame of every step.
class HopPath {
public:
    HopPath(int fromX, int fromY, int toX, int toY, int frames)
        : frames_(frames)
        , x_(fromX, toX - fromX, frames)
        , y_(fromY, toY - fromY, frames) {}

    HopFrame next() {
        ++frame_;
        const int percent = (frame_ * 200 / frames_ + 1) / 2;
        const int x = x_.next();
        return {percent, x, y_.next()};
    }

private:
    class Ramp {
    public:
        Ramp(int from, int delta, int frames)
            : frames_(frames)
            , step_(floorDivide(delta, frames))
            , stepRemainder_(delta - step_ * frames)
            , quotient_(from) {}

        int next() {
            if (step_ == 0 && stepRemainder_ == 0)
                return quotient_; // no movement along this axis
            quotient_ += step_;
            remainder_ += stepRemainder_;
            if (remainder_ >= frames_) {
                remainder_ -= frames_;
                ++quotient_;
            }
            const bool up =
                2 * remainder_ > frames_ || (2 * remainder_ == frames_ && quotient_ % 2 != 0);
            return quotient_ + (up ? 1 : 0);
        }

    private:
        static int floorDivide(int a, int b) { return a / b - (a % b < 0 ? 1 : 0); }

        int frames_;
        int step_;
        int stepRemainder_;
        int quotient_;
        int remainder_ = 0;
    };

    int frames_;
    int frame_ = 0;
    Ramp x_;
    Ramp y_;
};

} // namespace zorbel::core
