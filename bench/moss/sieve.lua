-- Sieve: a flag table filled by appending, swept with index writes, then
-- read back by index to collect the primes into a second table. Lua's
-- tables start at 1, so number i is at index i + 1, as Moss's at i.
local limit = 100000
local count, sum, last = 0, 0, 0
for round = 0, 59 do
  local flags = {}
  for i = 0, limit do flags[#flags + 1] = true end
  flags[1] = false
  flags[2] = false
  local i = 2
  while i * i <= limit do
    if flags[i + 1] then
      for j = i * i, limit, i do flags[j + 1] = false end
    end
    i = i + 1
  end
  local primes = {}
  for i = 2, limit do
    if flags[i + 1] then primes[#primes + 1] = i end
  end
  count = #primes
  sum = 0
  for i = 1, count do sum = sum + primes[i] end
  last = primes[count]
end
print(count)
print(sum)
print(last)
