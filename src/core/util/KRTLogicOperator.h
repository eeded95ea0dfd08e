/*
 * Compares a value handed in by the caller with an operator and a right-hand side that are both
 * read from data through Fields.
 */
#pragma once

#include "core/Prelude.h"
#include "platform/scene/Fields.h"

enum class LogicalOperators { LessThan, LessThanOrEqual, Equal, NotEqual, GreaterThanOrEqual, GreaterThan };

/// A condition stated in data, such as "at least 10": `{logicOp: GreaterThanOrEqual, storedRhs: 10}`.
template <class T>
struct KRTLogicOperatorBase {
    void Fields(FieldVisitor& argField) {
        argField("logicOp", logicOp);
        argField("storedRhs", storedRhs);
    }

    // The argument stands on the left and the stored value on the right: with GreaterThanOrEqual
    // and 10, 12 passes and 9 does not.
    bool Evaluate(const T& argLhs) const {
        switch (logicOp) {
            case LogicalOperators::LessThan:
                return argLhs < storedRhs;
            case LogicalOperators::LessThanOrEqual:
                return argLhs <= storedRhs;
            case LogicalOperators::Equal:
                return argLhs == storedRhs;
            case LogicalOperators::NotEqual:
                return argLhs != storedRhs;
            case LogicalOperators::GreaterThanOrEqual:
                return argLhs >= storedRhs;
            case LogicalOperators::GreaterThan:
                return argLhs > storedRhs;
        }
        // Reached only when logicOp holds a number that is no enumerator; such a condition is
        // never met.
        return false;
    }

    LogicalOperators logicOp = LogicalOperators::LessThan;
    T storedRhs{};
};

using KRTLogicOperatorInt = KRTLogicOperatorBase<int>;
using KRTLogicOperatorFloat = KRTLogicOperatorBase<float>;
