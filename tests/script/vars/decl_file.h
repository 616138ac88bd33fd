// Builds variable declaration file images record by record.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

// Rec opens a record, one value call after it supplies the initial value, and Bytes puts the
// record count in front. The calls append raw bytes in call order and check nothing, so malformed
// images can be built as well as valid ones.
class DeclFile {
public:
    // The head of a record: number, kind, dimension count, the sizes.
    DeclFile& Rec(int32_t iVar, uint8_t cType, int8_t cDim, std::vector<int32_t> aiSizes = {}) {
        m_iCount++;
        I32(iVar);
        m_ab.push_back(cType);
        m_ab.push_back((uint8_t)cDim);
        for (int32_t s : aiSizes) I32(s);
        return *this;
    }
    DeclFile& I32(int32_t v) { return Raw(&v, 4); }
    DeclFile& I64(int64_t v) { return Raw(&v, 8); }
    DeclFile& F64(double v) { return Raw(&v, 8); }
    // Overrides the running count so that it can disagree with the records; a Rec after it still
    // adds one.
    DeclFile& Count(int32_t n) {
        m_iCount = n;
        return *this;
    }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> ab(4);
        memcpy(ab.data(), &m_iCount, 4);
        ab.insert(ab.end(), m_ab.begin(), m_ab.end());
        return ab;
    }

private:
    DeclFile& Raw(const void* p, size_t cb) {
        const uint8_t* pb = (const uint8_t*)p;
        m_ab.insert(m_ab.end(), pb, pb + cb);
        return *this;
    }
    int32_t m_iCount = 0;
    std::vector<uint8_t> m_ab;
};
