# The concert season: a big night on the big stage.
story st4
code 4

bg stage
face shock
누보: 시즌 콘서트라니, 꿈만 같아! 무대가 운동장만 해!
누보: 반짝이는 벌써 응원봉까지 준비해 왔대!
face laugh
누보: 좋아, 오늘 밤은 끝까지 달려 보자!
