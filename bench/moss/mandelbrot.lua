-- Mandelbrot count: plain float arithmetic in while loops whose conditions
-- join two tests with `and`. Moss Floats are 32-bit and Lua's numbers are
-- doubles, so the two programs' counts may differ: they do here, by
-- a few points on the set's edge (mandelbrot.lua.expected holds Lua's).
local size, limit = 600, 60
local inside, steps = 0, 0
local y = 0
while y < size do
  local ci = 2.0 * y / size - 1.0
  local x = 0
  while x < size do
    local cr = 2.5 * x / size - 2.0
    local zr, zi, zr2, zi2 = 0.0, 0.0, 0.0, 0.0
    local n = 0
    while n < limit and zr2 + zi2 <= 4.0 do
      zi = 2.0 * zr * zi + ci
      zr = zr2 - zi2 + cr
      zr2 = zr * zr
      zi2 = zi * zi
      n = n + 1
    end
    if n == limit then inside = inside + 1 end
    steps = steps + n
    x = x + 1
  end
  y = y + 1
end
print(inside)
print(steps)
