# Makes the render test scene's height map, layer weights and ground textures
# (python3 generate.py writes them beside this file; the output is fixed by the seed).
import math, random, struct, zlib, os

def png(path, w, h, rows):  # rows: list of bytes (RGBA), top row first
    raw = b''.join(b'\x00' + r for r in rows)
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(data)

random.seed(7)
G = 64
grid = [[random.random() for _ in range(G + 1)] for _ in range(G + 1)]
def vnoise(x, y):
    x %= G; y %= G
    xi, yi = int(x), int(y); tx, ty = x - xi, y - yi
    sx, sy = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
    a = grid[yi][xi]; b = grid[yi][xi + 1]; c = grid[yi + 1][xi]; d = grid[yi + 1][xi + 1]
    return (a * (1 - sx) + b * sx) * (1 - sy) + (c * (1 - sx) + d * sx) * sy
def fbm(x, y, o=5):
    s, a, f, n = 0, 1, 1, 0
    for _ in range(o): s += vnoise(x * f, y * f) * a; n += a; a *= 0.5; f *= 2
    return s / n

out = os.path.dirname(os.path.abspath(__file__))
os.makedirs(out, exist_ok=True)
N = 129
H = [[0.0] * N for _ in range(N)]
for z in range(N):
    for x in range(N):
        u, v = x / (N - 1), z / (N - 1)
        d = math.hypot(u - 0.5, v - 0.55) * 2
        island = max(0.0, 1 - d * d * 1.3)
        hills = fbm(u * 6, v * 6)
        ridge = math.exp(-((u - 0.62) ** 2 + (v - 0.7) ** 2) * 30)
        H[z][x] = max(0.0, min(1.0, island * (0.25 + 0.55 * hills) + 0.5 * ridge * island))
# Row z = 0 is the terrain's -Z edge, stored as the image's bottom row.
rows = []
for z in reversed(range(N)):
    r = bytearray()
    for x in range(N):
        g = int(H[z][x] * 255 + 0.5); r += bytes((g, g, g, 255))
    rows.append(bytes(r))
png(f'{out}/heights.png', N, N, rows)

rows = []
for z in reversed(range(N)):
    r = bytearray()
    for x in range(N):
        h = H[z][x]
        sl = max(abs(H[z][min(x + 1, N - 1)] - H[z][max(x - 1, 0)]), abs(H[min(z + 1, N - 1)][x] - H[max(z - 1, 0)][x])) * 25 / (2 * 200 / (N - 1))
        sand = max(0.0, min(1.0, (0.17 - h) / 0.04))
        rock = max(0.0, min(1.0, (sl - 0.45) / 0.3)) + max(0.0, min(1.0, (h - 0.62) / 0.1))
        rock = min(rock, 1.0) * (1 - sand)
        grass = (1 - sand) * (1 - rock)
        dark = grass * max(0.0, min(1.0, (fbm(x / 9.0 + 3, z / 9.0) - 0.45) * 4))
        grass -= dark
        r += bytes(int(max(0, min(1, c)) * 255 + 0.5) for c in (sand, grass, rock, dark))
    rows.append(bytes(r))
png(f'{out}/splat.png', N, N, rows)

def tile(name, base, var, scale):
    rows = []
    for y in range(64):
        r = bytearray()
        for x in range(64):
            n = fbm(x / scale, y / scale, 4)
            r += bytes(int(max(0, min(255, (b + (n - 0.5) * v) * 255))) for b, v in zip(base, var)) + b'\xff'
        rows.append(bytes(r))
    png(f'{out}/{name}.png', 64, 64, rows)
tile('sand', (0.86, 0.78, 0.58), (0.25, 0.25, 0.2), 4.0)
tile('grass', (0.36, 0.55, 0.22), (0.35, 0.4, 0.2), 2.0)
tile('rock', (0.50, 0.48, 0.46), (0.5, 0.5, 0.5), 3.0)
tile('darkgrass', (0.22, 0.40, 0.16), (0.2, 0.3, 0.15), 2.0)

