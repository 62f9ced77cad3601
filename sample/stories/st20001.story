story st20001
code 20001
chapter 2
stage 20001

bg studio
face smile
누보: 두 번째 장은 녹음실에서 시작이야. 벽이 온통 푹신푹신해!
누보: 행운콩이 오늘은 운이 좋은 날이래!
face laugh
누보: 행운콩이 그렇다면 정말이겠지? 녹음 시작!
