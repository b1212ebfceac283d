// The display part of the report log: mode, depth, video memory, and the DirectX diagnostics.
#include "game/graphics/dd_report.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/platform.h"
#include "game/graphics/win32/dd_win32.h"

// The DxDiag identifiers are defined here; the import libraries do not carry them.
#include <initguid.h>
#include <dxdiag.h>

namespace {
// One COM object held for the length of a scope.
template <class T> struct cCom {
    T* p = nullptr;
    ~cCom() {
        if (p) p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// A text property of a DxDiag container in the ANSI code page (at most nMax bytes).
bool TextProp(IDxDiagContainer* c, const wchar_t* name, char* out, int nMax) {
    // The buffer is emptied first, so a failed call or a property that is not text leaves an empty
    // string rather than older text.
    out[0] = 0;
    VARIANT v;
    VariantInit(&v);
    if (FAILED(c->GetProp(name, &v))) return false;
    bool ok = false;
    // Only a non-empty BSTR is converted; an empty string, a null BSTR or any other variant type
    // returns false with out left empty.
    if (v.vt == VT_BSTR && v.bstrVal && v.bstrVal[0]) {
        // The length -1 makes the conversion include the terminator, and the limit is nMax + 1
        // bytes, so out must hold nMax + 1 bytes; callers pass 100 for buffers of 128 or 256.
        int n = WideCharToMultiByte(CP_ACP, 0, v.bstrVal, -1, out, nMax + 1, nullptr, nullptr);
        // A return of 0 means the conversion failed, for example when the text does not fit; the
        // terminator at out[nMax] keeps the buffer a bounded string.
        if (n == 0) out[nMax] = 0;
        ok = out[0] != 0;
    }
    // VariantClear frees the BSTR the provider allocated.
    VariantClear(&v);
    return ok;
}

// A boolean property: 1 true, 0 false, -1 when it is missing or of another type.
int BoolProp(IDxDiagContainer* c, const wchar_t* name) {
    VARIANT v;
    VariantInit(&v);
    int r = -1;
    // A VARIANT_BOOL true is stored as a nonzero value, so any nonzero value maps to 1; a failed
    // call or another type keeps -1 so callers can leave the line out.
    if (SUCCEEDED(c->GetProp(name, &v)) && v.vt == VT_BOOL) r = v.boolVal ? 1 : 0;
    VariantClear(&v);
    return r;
}

// Creates the in-process DxDiag provider, initializes it and fetches its root container. Each
// wrapper releases whatever it obtained even when a later step fails. COM must already be
// initialized on this thread; both callers do this first.
bool OpenProvider(cCom<IDxDiagProvider>& prov, cCom<IDxDiagContainer>& root) {
    if (FAILED(CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, IID_IDxDiagProvider,
                                (void**)&prov)))
        return false;
    DXDIAG_INIT_PARAMS ip{};
    ip.dwSize = sizeof ip;
    // The header version tells the provider which SDK layout of DXDIAG_INIT_PARAMS the caller was
    // built against.
    ip.dwDxDiagHeaderVersion = DXDIAG_DX9_SDK_VERSION;
    // Turns off the driver signature checks that Initialize would otherwise run.
    ip.bAllowWHQLChecks = FALSE;
    if (FAILED(prov->Initialize(&ip))) return false;
    return SUCCEEDED(prov->GetRootContainer(&root));
}

// Dumps the D3DCAPS9 fields in declaration order, mostly as eight-digit hex words, with the float
// limits as %f and the group counts as %u; only detail reports call it.
void WriteCaps(FILE* fp, const D3DCAPS9& c) {
    fprintf(fp, "%08lx %08lx %08lx %08lx %08lx %08lx %08lx %08lx\n", (unsigned long)c.DeviceType,
            (unsigned long)c.AdapterOrdinal, c.Caps, c.Caps2, c.Caps3, c.PresentationIntervals, c.CursorCaps,
            c.DevCaps);
    fprintf(fp, "\t%08lx %08lx %08lx %08lx %08lx %08lx %08lx %08lx\n", c.PrimitiveMiscCaps, c.RasterCaps, c.ZCmpCaps,
            c.SrcBlendCaps, c.DestBlendCaps, c.AlphaCmpCaps, c.ShadeCaps, c.TextureCaps);
    fprintf(fp, "\t%08lx %08lx %08lx %08lx %08lx %08lx %08lx %08lx\n", c.TextureFilterCaps, c.CubeTextureFilterCaps,
            c.VolumeTextureFilterCaps, c.TextureAddressCaps, c.VolumeTextureAddressCaps, c.LineCaps,
            c.MaxTextureWidth, c.MaxTextureHeight);
    fprintf(fp, "\t%08lx %08lx %08lx %08lx %f %f %f %f %f\n", c.MaxVolumeExtent, c.MaxTextureRepeat,
            c.MaxTextureAspectRatio, c.MaxAnisotropy, c.MaxVertexW, c.GuardBandLeft, c.GuardBandTop,
            c.GuardBandRight, c.GuardBandBottom);
    fprintf(fp, "\t%f %08lx %08lx %08lx %08lx %08lx %08lx %08lx\n", c.ExtentsAdjust, c.StencilCaps, c.FVFCaps,
            c.TextureOpCaps, c.MaxTextureBlendStages, c.MaxSimultaneousTextures, c.VertexProcessingCaps,
            c.MaxActiveLights);
    fprintf(fp, "\t%08lx %08lx %08lx %f %08lx %08lx %08lx %08lx\n", c.MaxUserClipPlanes, c.MaxVertexBlendMatrices,
            c.MaxVertexBlendMatrixIndex, c.MaxPointSize, c.MaxPrimitiveCount, c.MaxVertexIndex, c.MaxStreams,
            c.MaxStreamStride);
    fprintf(fp, "\t%08lx %08lx %08lx %f %08lx %f %08lx %u\n", c.VertexShaderVersion, c.MaxVertexShaderConst,
            c.PixelShaderVersion, c.PixelShader1xMaxValue, c.DevCaps2, c.MaxNpatchTessellationLevel, c.Reserved5,
            (unsigned)c.MasterAdapterOrdinal);
    fprintf(fp, "\t%u %u %08lx %08lx %08lx\n", (unsigned)c.AdapterOrdinalInGroup, (unsigned)c.NumberOfAdaptersInGroup,
            c.DeclTypes, c.NumSimultaneousRTs, c.StretchRectFilterCaps);
    // The flow-control depths and temp counts of the 2.0 shader caps are printed as signed
    // decimals.
    fprintf(fp, "\t%08lx %d %d %d \n", c.VS20Caps.Caps, c.VS20Caps.DynamicFlowControlDepth, c.VS20Caps.NumTemps,
            c.VS20Caps.StaticFlowControlDepth);
    fprintf(fp, "\t%08lx %d %d %d \n", c.PS20Caps.Caps, c.PS20Caps.DynamicFlowControlDepth, c.PS20Caps.NumTemps,
            c.PS20Caps.StaticFlowControlDepth);
    fprintf(fp, "\t%08lx %08lx %08lx %08lx %08lx\n", c.VertexTextureFilterCaps, c.MaxVShaderInstructionsExecuted,
            c.MaxPShaderInstructionsExecuted, c.MaxVertexShader30InstructionSlots, c.MaxPixelShader30InstructionSlots);
}

// Maps a CheckDeviceFormat result to a mark with a trailing space: one for D3D_OK, one for not
// available, one for invalid call, and one for any other result.
const char* FormatSign(HRESULT hr) {
    if (hr == D3D_OK) return "○ ";
    if (hr == D3DERR_NOTAVAILABLE) return "× ";
    if (hr == D3DERR_INVALIDCALL) return "？ ";
    return "－ ";
}

// For each usage flag, asks whether the current adapter format accepts it on a surface and on a
// texture, with the back-buffer format as the resource format. One row is printed per flag.
void WriteFormatTable(FILE* fp) {
    static const struct {
        const char *szSurface, *szTexture;
        DWORD dwUsage;
    } rows[] = {
        {"AU-SU", "AU-TE", D3DUSAGE_AUTOGENMIPMAP}, {"DE-SU", "DE-TE", D3DUSAGE_DEPTHSTENCIL},
        {"DM-SU", "DM-TE", D3DUSAGE_DMAP},          {"DO-SU", "DO-TE", D3DUSAGE_DONOTCLIP},
        {"DY-SU", "DY-TE", D3DUSAGE_DYNAMIC},       {"NP-SU", "NP-TE", D3DUSAGE_NPATCHES},
        {"PO-SU", "PO-TE", D3DUSAGE_POINTS},        {"RE-SU", "RE-TE", D3DUSAGE_RTPATCHES},
        {"RT-SU", "RT-TE", D3DUSAGE_RENDERTARGET},  {"SO-SU", "SO-TE", D3DUSAGE_SOFTWAREPROCESSING},
        {"WR-SU", "WR-TE", D3DUSAGE_WRITEONLY},
    };
    // lpDTCon is only dereferenced here after ReportDxDiag has checked it. Every device section
    // therefore prints the same table for the current adapter.
    const DTCON& c = *lpDTCon;
    for (const auto& r : rows) {
        HRESULT su = g_lpD3D->CheckDeviceFormat(c.nAdapter, c.devType, c.fmtAdapter, r.dwUsage, D3DRTYPE_SURFACE,
                                                c.fmtBackBuffer);
        HRESULT te = g_lpD3D->CheckDeviceFormat(c.nAdapter, c.devType, c.fmtAdapter, r.dwUsage, D3DRTYPE_TEXTURE,
                                                c.fmtBackBuffer);
        fprintf(fp, "%s%s%s%s\n", r.szSurface, FormatSign(su), r.szTexture, FormatSign(te));
    }
}

// Writes one display device section: DxDiag text properties, the driver version from Direct3D, a
// caps summary, an optional full dump and format table, then the acceleration flags. The DxDiag
// enumeration index i is also passed as the Direct3D adapter ordinal.
void WriteDevice(FILE* fp, IDxDiagContainer* dev, UINT i, BOOL bDetail) {
    // TextProp is limited to 100 characters here, so at most 101 of the 256 bytes are written.
    char text[256];
    fprintf(fp, "---デバイス%d\n", (int)i);
    if (TextProp(dev, L"szChipType", text, 100)) fprintf(fp, "Destination : %s\n", text);
    if (TextProp(dev, L"szDisplayMemoryEnglish", text, 100)) fprintf(fp, "VRAM : %s\n", text);
    D3DADAPTER_IDENTIFIER9 id{};
    if (SUCCEEDED(g_lpD3D->GetAdapterIdentifier(i, 0, &id))) {
        // The 64-bit driver version splits into four 16-bit parts. For example, HighPart
        // 0x00060014 and LowPart 0x000A0BB8 print as 6.20.0010.3000.
        DWORD hi = (DWORD)id.DriverVersion.HighPart, lo = id.DriverVersion.LowPart;
        fprintf(fp, "Driver : %s %1d.%02d.%04d.%04d\n", id.Driver, (int)HIWORD(hi), (int)LOWORD(hi), (int)HIWORD(lo),
                (int)LOWORD(lo));
    }
    if (TextProp(dev, L"szDDIVersionEnglish", text, 100)) fprintf(fp, "DDI : %s\n", text);
    D3DCAPS9 caps{};
    // The device type of the current context is used for every adapter.
    if (SUCCEEDED(g_lpD3D->GetDeviceCaps(i, lpDTCon->devType, &caps))) {
        fprintf(fp, "TextureMaxSize : (%d,%d)\n", (int)caps.MaxTextureWidth, (int)caps.MaxTextureHeight);
        fprintf(fp, "TextureMaxBlend : (%d,%d)\n", (int)caps.MaxTextureBlendStages, (int)caps.MaxSimultaneousTextures);
        if (bDetail) WriteCaps(fp, caps);
        // Only flags that are set get a line, so a missing line means that flag is clear.
        if (caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD) fprintf(fp, "D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD\n");
        if (caps.TextureCaps & D3DPTEXTURECAPS_POW2) fprintf(fp, "D3DPTEXTURECAPS_POW2\n");
        if (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) fprintf(fp, "D3DPTEXTURECAPS_SQUAREONLY\n");
        if (caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES) fprintf(fp, "D3DCAPS2_DYNAMICTEXTURES\n");
    }
    if (bDetail) WriteFormatTable(fp);
    static const struct {
        const wchar_t* szProp;
        const char* szName;
    } flags[] = {{L"bDDAccelerationEnabled", "DirectDraw"}, {L"b3DAccelerationEnabled", "Direct3D"},
                 {L"bAGPEnabled", "AGP"}};
    for (const auto& f : flags) {
        int b = BoolProp(dev, f.szProp);
        // Properties the provider lacks or that are not booleans (BoolProp returns -1) are left
        // out; the others print one of two marks.
        if (b >= 0) fprintf(fp, "%s : %s\n", f.szName, b ? "○" : "×");
    }
}
}  // namespace

// Both outputs are 0 unless a DirectDraw object exists and the query succeeds. Bytes are divided
// down to whole megabytes with truncation: 268435456 bytes gives 256, while 1000000 gives 0.
void DDGetVideoMemory(int* pTotalMB, int* pFreeMB) {
    *pTotalMB = *pFreeMB = 0;
    if (!g_lpDD) return;
    DDSCAPS2 caps{};
    caps.dwCaps = DDSCAPS_VIDEOMEMORY;
    DWORD total = 0, free = 0;
    if (FAILED(g_lpDD->GetAvailableVidMem(&caps, &total, &free))) return;
    *pTotalMB = (int)(total / 1048576);
    *pFreeMB = (int)(free / 1048576);
}

// Returns FALSE only when the device context, the Direct3D object or the device is missing, or
// when COM cannot start. A DxDiag failure further in still returns TRUE after writing whatever was
// read.
BOOL ReportDxDiag(FILE* fp, BOOL bDetail) {
    if (!lpDTCon || !g_lpD3D || !g_lpD3DDevice) return FALSE;
    // CoInitialize also succeeds, with S_FALSE, when COM is already running on this thread. That
    // result still needs the matching CoUninitialize below.
    if (FAILED(CoInitialize(nullptr))) return FALSE;
    {
        cCom<IDxDiagProvider> prov;
        cCom<IDxDiagContainer> root;
        if (OpenProvider(prov, root)) {
            cCom<IDxDiagContainer> sys;
            if (SUCCEEDED(root->GetChildContainer(L"DxDiag_SystemInfo", &sys))) {
                char text[128];
                if (TextProp(sys.p, L"szDirectXVersionLongEnglish", text, 100)) fprintf(fp, "%s\n", text);
                // The texture memory line is written only when the system info container opened;
                // bytes are shown in whole megabytes.
                fprintf(fp, "TextureMem : %dMB\n", (int)(g_lpD3DDevice->GetAvailableTextureMem() / 1048576));
            }
            cCom<IDxDiagContainer> devices;
            DWORD n = 0;
            if (SUCCEEDED(root->GetChildContainer(L"DxDiag_DisplayDevices", &devices)) &&
                SUCCEEDED(devices->GetNumberOfChildContainers(&n))) {
                // A device whose name or container cannot be read is skipped, but i still
                // advances, so the numbered headings can have gaps.
                for (DWORD i = 0; i < n; i++) {
                    wchar_t name[101];
                    cCom<IDxDiagContainer> dev;
                    // The name buffer holds 101 characters but only 100 are offered, leaving room
                    // for the terminator.
                    if (FAILED(devices->EnumChildContainerNames(i, name, 100)) ||
                        FAILED(devices->GetChildContainer(name, &dev)))
                        continue;
                    WriteDevice(fp, dev.p, i, bDetail);
                }
            }
        }
    }
    CoUninitialize();
    return TRUE;
}

// Reads the DDI text of the first display device and converts it with DDIVersionOf. Returns 0 when
// COM cannot start and 99999 when any DxDiag step fails, so an unreadable version comes out as a
// large number rather than 0.
int GetDDIVersion() {
    if (FAILED(CoInitialize(nullptr))) return 0;
    int v = 99999;
    {
        cCom<IDxDiagProvider> prov;
        cCom<IDxDiagContainer> root, devices, dev;
        wchar_t name[101];
        char text[128];
        // The chain stops at the first failed step, so each later call only runs on the objects
        // the earlier ones produced.
        if (OpenProvider(prov, root) && SUCCEEDED(root->GetChildContainer(L"DxDiag_DisplayDevices", &devices)) &&
            SUCCEEDED(devices->EnumChildContainerNames(0, name, 100)) &&
            SUCCEEDED(devices->GetChildContainer(name, &dev)) && TextProp(dev.p, L"szDDIVersionEnglish", text, 100))
            v = DDIVersionOf(text);
    }
    CoUninitialize();
    return v;
}

BOOL ReportDisplayInfo(BOOL bDetail) {
    // The "rt+" mode opens an existing file for update and fails when the file is missing. The
    // seek then makes every write an append.
    FILE* fp = PlatFileOpen(g_szReportPath, "rt+");
    if (!fp) return FALSE;
    fseek(fp, 0, SEEK_END);
    // Screen mode 1 is reported as a window and every other value as full screen.
    fprintf(fp, g_nScreenMode == 1 ? "Mode : Window\n" : "Mode : Fullscreen\n");
    fprintf(fp, "Bpp : %d\n", g_nBpp);
    if (g_lpDD) {
        DDSCAPS2 caps{};
        caps.dwCaps = DDSCAPS_VIDEOMEMORY;
        DWORD total = 0, free = 0;
        // The result is not checked, so a failed query prints the initial zeros as 0.000MB.
        g_lpDD->GetAvailableVidMem(&caps, &total, &free);
        // Three decimals of megabytes: 134217728 bytes prints 128.000MB.
        fprintf(fp, "VRAM Total : %.3fMB\n", total / 1048576.0);
        fprintf(fp, "VRAM Free : %.3fMB\n", free / 1048576.0);
        DWORD rr = 0;
        g_lpDD->GetMonitorFrequency(&rr);
        fprintf(fp, "RR : %u\n", (unsigned)rr);
    }
    if (lpDTCon) ReportDxDiag(fp, bDetail);
    fclose(fp);
    // TRUE only says the file opened; the DxDiag part may have written nothing.
    return TRUE;
}
