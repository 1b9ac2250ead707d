#pragma once
// The clock: today and now as OLE dates (days since 1899-12-30, the time of
// day as fraction).

namespace velmora {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
    double Today() const;
};

// The system clock in local time.
class SystemClock : public Clock {
public:
    double Now() const override;
};

// A clock that always answers the same moment.
class FixedClock : public Clock {
public:
    explicit FixedClock(double now) : now_(now) {}
    double Now() const override { return now_; }
    void Set(double now) { now_ = now; }

private:
    double now_;
};

}  // namespace velmora
