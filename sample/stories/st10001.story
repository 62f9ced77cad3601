story st10001
code 10001
chapter 1
stage 10001

bg street
face smile
누보: 첫 번째 무대는 동네 골목 공연이래. 관객은... 고양이 세 마리?
show mallang
말랑이: 말랑!
face laugh
누보: 괜찮아, 고양이도 박수는 칠 줄 알 거야. 아마도!
