// Little-endian byte building for file images, without the test framework: the fuzz seed
// maker writes its files with the same builders as the tests.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Little-endian byte building for expected file images.
struct Bytes {
    std::vector<uint8_t> v;
    Bytes& i32(int32_t x) { for (int i = 0; i < 4; i++) v.push_back((uint8_t)((uint32_t)x >> (8 * i))); return *this; }
    Bytes& i16(int16_t x) { v.push_back((uint8_t)x); v.push_back((uint8_t)((uint16_t)x >> 8)); return *this; }
    Bytes& u8(uint8_t x) { v.push_back(x); return *this; }
    Bytes& f64(double d) { uint8_t b[8]; memcpy(b, &d, 8); v.insert(v.end(), b, b + 8); return *this; }
    Bytes& str(const std::string& s) {  // a record string: length with NUL, then the text
        i32((int32_t)s.size() + 1);
        if (!s.empty()) { v.insert(v.end(), s.begin(), s.end()); v.push_back(0); }
        return *this;
    }
    Bytes& raw(const std::vector<uint8_t>& b) { v.insert(v.end(), b.begin(), b.end()); return *this; }
    operator const std::vector<uint8_t>&() const { return v; }
};
