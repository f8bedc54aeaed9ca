#pragma once

#include "installer/script/ScriptMemory.h"
#include "installer/script/ShortString.h"

#include <cstdint>

namespace installer::script {

enum class ValueType : uint8_t { Int = 40, Bool = 41, String = 42 };

// A value or variable of the script: INT, BOOL (one byte) or STRING, single or array. Element 0
// is held inline, the further elements of an array in a vector, so single values never touch the
// heap. The vectors mean something only while isArray is set; what they hold counts against the
// script's memory budget.
// Arrays larger than this are refused, so a script cannot make the installer allocate without
// bound.
inline constexpr int32_t kMaxArrayCount = 100000;

struct ScriptValue {
    static constexpr int32_t kDeclaredArrayCount = 100;

    BudgetString name;
    ValueType type = ValueType::Int;
    bool isArray = false;
    int32_t count = 0;
    int32_t number = 0; // element 0 of INT (the value) and BOOL (the byte)
    ShortString text;   // element 0 of STRING
    BudgetVector<int32_t> numbers;
    BudgetVector<ShortString> texts;

    static ScriptValue ofInt(int32_t value);
    static ScriptValue ofBool(bool value);
    static ScriptValue ofText(std::string_view value);

    void setInt(int32_t value) {
        type = ValueType::Int;
        isArray = false;
        number = value;
    }
    void setBoolByte(uint8_t byte) {
        type = ValueType::Bool;
        isArray = false;
        number = byte;
    }
    void setText(std::string_view value) {
        type = ValueType::String;
        isArray = false;
        text.assign(value);
    }

    // The initial value of a declared variable: 0, false or empty; arrays with 100 elements.
    void reset(ValueType newType, bool array);
    // Copies type and elements, never the name.
    void assignValue(const ScriptValue& other);

    // Elements stored: indices 0 to storageSize() - 1.
    int64_t storageSize() const {
        if (!isArray)
            return 1;
        return 1 + int64_t(type == ValueType::String ? texts.size() : numbers.size());
    }
    bool hasElement(int64_t index) const { return index >= 0 && index < storageSize(); }
    int32_t& numberAt(int32_t index) { return index == 0 ? number : numbers[size_t(index) - 1]; }
    int32_t numberAt(int32_t index) const {
        return index == 0 ? number : numbers[size_t(index) - 1];
    }
    ShortString& textAt(int32_t index) { return index == 0 ? text : texts[size_t(index) - 1]; }
    const ShortString& textAt(int32_t index) const {
        return index == 0 ? text : texts[size_t(index) - 1];
    }
    // One element as a single value of this type; the index must be stored.
    void copyElementTo(int32_t index, ScriptValue& out);
    void storeElement(int32_t index, const ScriptValue& single);
    // Element index of source into the same index here; both must store it.
    void storeElementFrom(int32_t index, const ScriptValue& source);

    // Conditions look only at the first byte of a value's storage.
    uint8_t firstByte() const {
        return type == ValueType::String ? text.firstByte() : uint8_t(number & 0xFF);
    }
    bool isTrue() const { return firstByte() != 0; }

    // Sets the count; STRING arrays get n + 10 fresh empty elements, INT and BOOL arrays keep
    // theirs and grow to n + 1 when needed.
    void resizeArray(int32_t newCount);

    // Gives storage beyond a declared array's size back to the budget; the value is fit only to
    // be declared or assigned again.
    void releaseLargeStorage();
};

} // namespace installer::script
