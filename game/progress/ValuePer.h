#pragma once

// One row of a next-value table: a brick value and its integer weight.
struct ValuePer {
    int Value = 0;
    int Per = 0;

    bool operator==(const ValuePer&) const = default;
};
