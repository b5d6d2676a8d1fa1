-- Closures: each loop iteration makes a counter that captures a variable of
-- that iteration's body, then calls them; every closure keeps its own copy.
local total = 0
for round = 0, 14999 do
  local counters = {}
  for i = 0, 99 do
    local n = i
    counters[#counters + 1] = function() n = n + 1; return n end
  end
  for c = 1, 100 do
    local counter = counters[c]
    total = total + counter() + counter() + counter()
  end
end
print(total)
