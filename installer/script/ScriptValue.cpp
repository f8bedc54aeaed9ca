/*
 * Implements the script's values, whose type decides which storage counts: number and numbers for
 * INT and BOOL, text and texts for STRING. Element 0 is inline, so the vectors hold index i at
 * position i - 1.
 */
#include "installer/script/ScriptValue.h"

namespace installer::script {

ScriptValue ScriptValue::ofInt(int32_t value) {
    ScriptValue result;
    result.setInt(value);
    return result;
}

ScriptValue ScriptValue::ofBool(bool value) {
    ScriptValue result;
    result.setBoolByte(value ? 1 : 0);
    return result;
}

ScriptValue ScriptValue::ofText(std::string_view value) {
    ScriptValue result;
    result.setText(value);
    return result;
}

void ScriptValue::reset(ValueType newType, bool array) {
    type = newType;
    isArray = array;
    number = 0;
    text.clear();
    // The count is 100, but with the inline element and 100 more in the vector, indices 0 to 100
    // are stored.
    count = array ? kDeclaredArrayCount : 0;
    if (!array)
        return;
    if (type == ValueType::String)
        texts.assign(kDeclaredArrayCount, ShortString());
    else
        numbers.assign(kDeclaredArrayCount, 0);
}

void ScriptValue::assignValue(const ScriptValue& other) {
    type = other.type;
    isArray = other.isArray;
    count = other.count;
    // Only the storage this type uses is copied; the other keeps old contents that mean nothing
    // now.
    if (type == ValueType::String)
        text = other.text;
    else
        number = other.number;
    if (!isArray)
        return;
    if (type == ValueType::String)
        texts = other.texts;
    else
        numbers = other.numbers;
}

void ScriptValue::copyElementTo(int32_t index, ScriptValue& out) {
    if (type == ValueType::String)
        out.setText(textAt(index).view());
    else if (type == ValueType::Int)
        out.setInt(numberAt(index));
    else
        out.setBoolByte(uint8_t(numberAt(index)));
}

void ScriptValue::storeElement(int32_t index, const ScriptValue& single) {
    // The field is picked by this value's type, not by that of single, so the caller must have
    // matched them.
    if (type == ValueType::String)
        textAt(index) = single.text;
    else
        numberAt(index) = single.number;
}

void ScriptValue::storeElementFrom(int32_t index, const ScriptValue& source) {
    if (type == ValueType::String)
        textAt(index) = source.textAt(index);
    else
        numberAt(index) = source.numberAt(index);
}

void ScriptValue::resizeArray(int32_t newCount) {
    const bool wasArray = isArray;
    isArray = true;
    count = newCount;
    if (type == ValueType::String) {
        text.clear();
        // Together with the inline text this makes n + 10: a new count of 5 gives 14 in the vector
        // and 15 in all.
        texts.assign(size_t(newCount) + 9, ShortString());
        return;
    }
    // A single value may still hold leftovers of an earlier array; once they are cleared, resize
    // fills with zeros.
    if (!wasArray)
        numbers.clear();
    // Never shrinks: a declared array resized to 5 has count 5 but still stores indices 0 to 100.
    if (numbers.size() < size_t(newCount))
        numbers.resize(size_t(newCount), 0);
}

void ScriptValue::releaseLargeStorage() {
    constexpr size_t kKept = kDeclaredArrayCount + 10;
    // Swapping with an empty temporary frees the memory and its charge; clear would keep the
    // capacity.
    if (numbers.capacity() > kKept)
        BudgetVector<int32_t>().swap(numbers);
    if (texts.capacity() > kKept)
        BudgetVector<ShortString>().swap(texts);
}

} // namespace installer::script
