// The game window and bitmap files of the graphics tests.
#include "tests/game/graphics/win32/graphics_fixture.h"

#include "game/graphics/win32/dd_win32.h"

#include <cstring>

static void PutFileHeader(Bytes& b, int w, int h, int bpp, int nColors, int rowBytes) {
    int offBits = 14 + 40 + nColors * 4;
    int size = offBits + rowBytes * h;
    b.u8('B').u8('M').i32(size).i32(0).i32(offBits);
    b.i32(40).i32(w).i32(h).i16(1).i16((int16_t)bpp).i32(0).i32(rowBytes * h).i32(2835).i32(2835).i32(nColors).i32(0);
}

void PutBitmap24(const char* path, const cPicture& pic) {
    // Rows are padded to a multiple of 4 bytes, e.g. width 5 gives 15 bytes of pixels, rounded up
    // to 16.
    int rowBytes = (pic.w * 3 + 3) & ~3;
    Bytes b;
    PutFileHeader(b, pic.w, pic.h, 24, 0, rowBytes);
    // Rows are written bottom-up, the last picture row first, and each pixel is stored as blue,
    // green, red bytes.
    for (int y = pic.h - 1; y >= 0; y--) {
        int n = 0;
        for (int x = 0; x < pic.w; x++, n += 3) {
            uint32_t c = pic.px[(size_t)y * pic.w + x];
            b.u8((uint8_t)c).u8((uint8_t)(c >> 8)).u8((uint8_t)(c >> 16));
        }
        for (; n < rowBytes; n++) b.u8(0);
    }
    PutFile(path, b);
}

void PutBitmap8(const char* path, int w, int h, const std::vector<uint8_t>& indices, const std::vector<uint32_t>& colors) {
    int rowBytes = (w + 3) & ~3;
    Bytes b;
    PutFileHeader(b, w, h, 8, 256, rowBytes);
    for (int i = 0; i < 256; i++) {
        // Colour table entries beyond those given are written as black, and each entry is stored
        // as blue, green, red, 0.
        uint32_t c = i < (int)colors.size() ? colors[i] : 0;
        b.u8((uint8_t)c).u8((uint8_t)(c >> 8)).u8((uint8_t)(c >> 16)).u8(0);
    }
    for (int y = h - 1; y >= 0; y--) {
        int n = 0;
        // indices holds row 0 at the top, so it must have at least w*h entries.
        for (int x = 0; x < w; x++, n++) b.u8(indices[(size_t)y * w + x]);
        for (; n < rowBytes; n++) b.u8(0);
    }
    PutFile(path, b);
}

// Locks the surface for every call; a failed lock returns 0xFFFFFFFF, which no 24-bit colour can
// equal.
uint32_t PixelAt(DDSURFACEDATA* lpSD, int x, int y, int* pAlpha) {
    cSurfaceLock lock;
    if (!lock.Lock(lpSD)) return 0xFFFFFFFF;
    PIXELBUF b = lock.Buffer();
    if (b.nBpp == 32) {
        uint32_t p = b.Row32(y)[x];
        // At 32 bits the top byte is the alpha and the low 24 bits the colour.
        if (pAlpha) *pAlpha = (int)(p >> 24);
        return p & 0xFFFFFF;
    }
    if (b.nBpp == 16) {
        const PIXELFMT& f = *b.lpFormat;
        uint16_t p = b.Row16(y)[x];
        // Each 16-bit field is widened to 0-255 through the surface's format; a format with no
        // alpha field reports 255.
        if (pAlpha) *pAlpha = f.nMaxA ? DDFieldTo255(p, f.nShiftA, f.nMaxA) : 255;
        return (uint32_t)DDFieldTo255(p, f.nShiftR, f.nMaxR) << 16 | (uint32_t)DDFieldTo255(p, f.nShiftG, f.nMaxG) << 8 |
               (uint32_t)DDFieldTo255(p, f.nShiftB, f.nMaxB);
    }
    // Any other depth returns the raw byte unchanged.
    return b.Row8(y)[x];
}

static LRESULT CALLBACK TestWndProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

void GraphicsTest::SetUp() {
    ScratchTest::SetUp();
    m_pPlat = new cRecordingPlatform;
    // The static flag survives across tests, so the window class is registered only once per
    // process.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = TestWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "B4GraphicsTest";
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        RegisterClassA(&wc);
        registered = true;
    }
    // The client area is 640x480; AdjustWindowRect grows it to the outer size the window needs.
    RECT rc = {0, 0, 640, 480};
    AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
    m_hWnd = CreateWindowA("B4GraphicsTest", "B4GraphicsTest", WS_OVERLAPPEDWINDOW, 0, 0, rc.right - rc.left,
                           rc.bottom - rc.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ShowWindow((HWND)m_hWnd, SW_SHOW);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    // Clears the palette and the injected faults so each test starts from the same state.
    memset(g_Palette, 0, sizeof g_Palette);
    g_DDTestFaults = DDTESTFAULTS{};
    // The driver's DDI version takes a second to read; one test reads it for real.
    g_DDTestFaults.nDDIVersion = 9;
}

void GraphicsTest::TearDown() {
    DDEnd();
    for (auto& sd : m_Surface) DDReleaseSurface(&sd);
    DestroyWindow((HWND)m_hWnd);
    g_DDTestFaults = DDTESTFAULTS{};
    // Resets the transmit colour that tests set, so it does not carry into the next test.
    g_dwTransmit = 0;
    delete m_pPlat;
    ScratchTest::TearDown();
}

bool GraphicsTest::Start(int bD3D, int nBpp) {
    // Uses the fixture's 640x480 window and its 8 surface and definition slots.
    return DDInit(bD3D, m_hWnd, 640, 480, nBpp, 0, 1, 1, 60, 0, m_Surface, m_Def, 8, 0) != 0;
}

// A non-zero parameter names the instance Direct3D, zero DirectDraw.
std::string BackEndName(const ::testing::TestParamInfo<int>& info) { return info.param ? "Direct3D" : "DirectDraw"; }
